// Does what a window manager does when its close button is clicked: sends
// WM_DELETE_WINDOW to every window on the display that asks for it. The end-to-end
// tests run the game on an X server without a window manager.
// Exit status: 0 when a window was asked to close, 1 when none asks for it, 2 when
// the display cannot be opened.
#include <X11/Xlib.h>

#include <cstdio>

static int askToClose(Display *d, Window w, Atom protocols, Atom deleteWindow) {
  int asked = 0;
  Atom *list = nullptr;
  int count = 0;
  if (XGetWMProtocols(d, w, &list, &count)) {
    for (int i = 0; i < count; i++) {
      if (list[i] != deleteWindow) continue;
      XEvent e = {};
      e.xclient.type = ClientMessage;
      e.xclient.window = w;
      e.xclient.message_type = protocols;
      e.xclient.format = 32;
      e.xclient.data.l[0] = (long)deleteWindow;
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(d, w, False, NoEventMask, &e);
      asked = 1;
    }
    XFree(list);
  }
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; i++) asked |= askToClose(d, children[i], protocols, deleteWindow);
    if (children) XFree(children);
  }
  return asked;
}

int main() {
  Display *d = XOpenDisplay(nullptr);
  if (!d) {
    fprintf(stderr, "close_window: cannot open the display\n");
    return 2;
  }
  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  int asked = askToClose(d, DefaultRootWindow(d), protocols, deleteWindow);
  XCloseDisplay(d);
  return asked ? 0 : 1;
}
