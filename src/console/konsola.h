// Console services: one key press at a time, the screen clear, and what the
// program shows again when it is resumed.
#pragma once

// What czytaj_klawisz returns when no key will ever come (the end of the
// input, or a failed read, which blad_odczytu() then tells).
constexpr int KONIEC_WEJSCIA = -1;

// Extended keys (arrows, function keys, ...) come as two codes: one of these
// prefixes, then on the next call the key's second code.
constexpr int PREFIKS_ROZSZERZONY_0 = 0;
constexpr int PREFIKS_ROZSZERZONY_224 = 224;

// Waits for one key press, without echo and without waiting for Enter, and
// returns its code (0 to 255), or KONIEC_WEJSCIA.
int czytaj_klawisz();

// Reads one key and, after an extended-key prefix, its second code too, so
// that nothing of the key is left for the next read. Returns the first code.
int czytaj_caly_klawisz();

// Empties the window and puts the cursor at the top left; does nothing where
// the terminal is not known to understand it, and then says so (false).
bool czysc_ekran();

// Whether czysc_ekran empties the window.
bool ekran_czyszczony();

// Whether TERM names a terminal that takes escape sequences (POSIX).
bool terminal_zna_sekwencje();

// What the program is waiting for, shown again at the cursor when the program
// is resumed in the foreground (after Ctrl-Z and fg); nullptr for nothing.
void czekam_na(const char *tekst);

// The window's width in columns when standard output is a terminal, else 0.
int szerokosc_okna();

// Puts the terminal back as the user had it, when a key read has changed it.
void przywroc_terminal();

// From now on Ctrl-C, Ctrl-\, SIGTERM and SIGHUP end the program with the
// terminal put back and what the output buffers hold written out first.
void obsluz_sygnaly_konczace();

// For running whole sessions inside one process: keys come one character
// each from std::cin, like the numbers, and the screen is never cleared.
void klawisze_ze_strumienia();

// The line editor's share of the terminal (POSIX). Before it takes the
// terminal the user's modes are taken, once (started in the background, the
// program first waits for the foreground); false when they cannot be, with
// errno set. From then until po_edytorze a signal that ends or stops the
// program puts the user's modes back, and a resume in the foreground puts
// back the editor's, which tryby_edytora_ustawione records once the editor
// has set them.
bool przed_edytorem();
void tryby_edytora_ustawione();
void po_edytorze();

// Whether the terminal is the program's to read now (always when keys do not
// come from one).
bool na_pierwszym_planie_teraz();

// Stops until the program is in the foreground, as a read of the terminal
// in the background does; false, with errno set, when no shell ever could
// bring it there. It tells the stop by the resume's handler having run, so
// SIGCONT must not be blocked then.
bool czekaj_na_pierwszy_plan();

// Once each: the program was resumed in the foreground while editing (the
// editor must show its prompt and line again); the window was resized.
bool do_pokazania_po_wznowieniu();
bool okno_zmienione();
