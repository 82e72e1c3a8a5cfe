// A short line of text that a screen reader speaks each time it is said: the find box's count, a
// copy's outcome. Qt 6.4 has no announcement of its own, and its bridge sends a changed name or
// description in a form Orca cannot read; a notification that shows is spoken by every screen
// reader on the desktop, so the notice is one, and is shown anew, for a screen reader, whenever
// it says something.
#pragma once

#include <QLabel>

class QAccessibleInterface;
class QTimer;

namespace miarowid::ui {

class StatusNotice : public QLabel
{
    Q_OBJECT

public:
    explicit StatusNotice(QWidget *parent);

    // Shows the text, and has a screen reader speak it, also when it is the text shown already.
    void say(const QString &text);
    // The same, for a notice that goes away by itself `ms` milliseconds later (or later still, when
    // it says something new in the meantime).
    void sayBriefly(const QString &text, int ms);

    // The notice's accessible interface, for the program's one interface factory: a
    // notification named by its text.
    static QAccessibleInterface *accessibleInterface(StatusNotice *notice);

private:
    QTimer *m_hide = nullptr;
};

} // namespace miarowid::ui
