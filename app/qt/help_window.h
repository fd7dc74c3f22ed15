// "&De l'aide ...": the user's help in French (keys, menus, files), in a
// window of its own beside the machine's.
#pragma once

#include <QDialog>

class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* parent);
};
