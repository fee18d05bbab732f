// The two single-key menus; each sets the next control state.
#pragma once

// Main menu: information, conversion, quit.
void menu_0();

// Post-result menu: information, next fraction, next fraction on a cleared
// screen, quit.
void menu_1();
