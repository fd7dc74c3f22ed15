// Qt's own texts (the standard buttons of message boxes and dialogs) in
// French, like the rest of the program.
#pragma once

class QCoreApplication;

// Installs Qt's French translation into the application. False when the
// translation files are not installed; Qt's English texts then stay.
bool InstallQtFrenchTexts(QCoreApplication& application);
