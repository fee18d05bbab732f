// The information page about Egyptian fractions and the program's limits.
#pragma once

// Shows the page, waits for any key, clears the screen and returns to the
// main menu.
void informacja();
