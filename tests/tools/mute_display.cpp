// A display that takes every connection and never answers, for the end-to-end tests:
// an X client connecting to it waits for the server's greeting for ever. Listens on
// a free port of 127.0.0.1 from 6100 up, prints the display's name (127.0.0.1:N,
// port 6000 + N) on its first line, then "connected" for every client that connects,
// whose connection it holds open without a word. Ends when killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main() {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return 2;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The first free port from 6100 (clear of the displays of local X servers); a
  // display number is the port less 6000.
  bool bound = false;
  for (int port = 6100; port < 7000 && !bound; port++) {
    address.sin_port = htons((uint16_t)port);
    bound = bind(listener, (sockaddr *)&address, sizeof address) == 0;
  }
  if (!bound || listen(listener, 8) != 0) return 2;
  printf("127.0.0.1:%d\n", ntohs(address.sin_port) - 6000);
  fflush(stdout);
  std::vector<int> held;
  for (;;) {
    int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    held.push_back(client);
    printf("connected\n");
    fflush(stdout);
  }
}
