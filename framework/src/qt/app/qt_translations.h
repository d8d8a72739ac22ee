// Qt's own texts in the user's language. The system's common dialogs speak the language
// of the desktop (the file dialogs' buttons and labels, the print dialogs, the standard
// buttons of message boxes), while every text of the program's own resources (menus,
// the form, box titles and messages) stays as written: none of those passes through a
// translator.
#pragma once

// Installs the translations of Qt's base module for the system's locale (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), from Qt's translations folder. Without a catalogue for
// that language (Debian package qt6-translations-l10n), Qt stays in English.
void AfxInstallQtTranslations();
