/*
 * Builds the help dialog: a text browser with no margins fills it and shows the French help page
 * read from the application's resources.
 */
#include "app/qt/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/qt/window_texts.h"

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kTextHelpTitle));
    auto* browser = new QTextBrowser(this);
    QFile page(QStringLiteral(":/help/aide.html"));
    page.open(QIODevice::ReadOnly);
    browser->setHtml(QString::fromUtf8(page.readAll()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(640, 560);
}
