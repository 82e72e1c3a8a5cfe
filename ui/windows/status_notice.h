// A short line of text that a screen reader speaks as it changes: the find box's count, a copy's
// outcome. How it is spoken depends on the Qt (announcement.h): an announcement, or a
// notification shown anew.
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

    // Shows the text, and has a screen reader speak it where it differs from the text the notice
    // shows, or where the notice was hidden: typed fast, every count but the last that differs
    // from the one before goes unsaid.
    void say(const QString &text);
    // The text shown, spoken once more, for a question that has it as its answer again.
    void sayAgain();
    // Shows the text and has it spoken, also where it is the text shown (a second copy says so
    // too), for a notice that goes away by itself `ms` milliseconds later (or later still, when it
    // says something new in the meantime).
    void sayBriefly(const QString &text, int ms);

    // The notice's accessible interface, for the program's one interface factory: named by its
    // text, in the role its way of speaking takes.
    static QAccessibleInterface *accessibleInterface(StatusNotice *notice);

private:
    void speak(const QString &text, bool always);

    QTimer *m_hide = nullptr;
};

} // namespace miarowid::ui
