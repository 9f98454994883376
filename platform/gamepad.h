// The gamepad, read through the graphics library's joystick on Linux: its directional
// pad and left stick act as the arrows, its buttons as the settings file gives them
// (the first Enter, the second Esc, start Esc in play). What it does reaches the
// screens through the keyboard (notePadRole in platform/keyboard), so every screen
// takes it as it takes keys; the waits sleep on its device too. A pad unplugged is
// closed, and one plugged in (again) is opened: its device's folder is watched.
#pragma once
#include <string>

#include "platform/key_bindings.h"

// Opens the gamepad at `device` through the graphics library, when there is one, with
// `buttons` standing for the roles, and watches for the device to come (back) from
// now on; a game without one goes on as before, without a word and without waiting.
// Call after install_keyboard().
void openGamepad(const std::string &device, const Bindings &buttons);

// Closes the gamepad and ends the watch for its device, letting go of its roles.
void closeGamepad();

// The open gamepad's device, for the waits to sleep on; -1 without one.
int gamepadFd();
// The watch for the gamepad's device, for the waits to sleep on; -1 without one.
int gamepadWatchFd();

// Reads what the gamepad did, without waiting, and tells the keyboard of each role
// that went down or up. A device that goes away (unplugged, its last writer gone) is
// closed, its roles let go. A device that comes in the watched folder is opened, its
// roles released whatever it holds then: a role acts once pressed anew.
void readGamepad();

// Which of the library's sticks and axes an axis of the Linux joystick device is, as
// its driver pairs them (two to a stick, the last one alone); false past them.
bool stickOfAxis(int axis, int axes, int &stick, int &which);
