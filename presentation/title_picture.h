// The large day or night picture of the full screens (results, ending).
#pragma once

// Draws the day picture (by day) or the night picture stretched to its place at
// (197, 64), 246 x 232, and returns the accent colour that goes with it: 23 by day,
// 215 by night. The time of day is read once for both.
int drawTitlePicture();
