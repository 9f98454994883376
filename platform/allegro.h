// The one way into the graphics library. The game is written against its classic
// interface (text_mode, textprintf, set_pallete, ...), which the library still keeps
// but marks deprecated; these three macros switch the warnings off for exactly those
// declarations instead of silencing deprecation warnings everywhere.
#pragma once

#define AL_FUNC_DEPRECATED(type, name, args) AL_FUNC(type, name, args)
#define AL_PRINTFUNC_DEPRECATED(type, name, args, a, b) AL_PRINTFUNC(type, name, args, a, b)
#define AL_INLINE_DEPRECATED(type, name, args, code) AL_INLINE(type, name, args, code)
#include <allegro.h>
