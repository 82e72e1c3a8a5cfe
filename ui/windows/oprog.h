// The About window: the icon, the title, the version and the credits, closed by its OK button.
#pragma once

#include <QDialog>

class QAccessibleInterface;
class QPushButton;

class TOForm : public QDialog
{
    Q_OBJECT

public:
    explicit TOForm(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_ok = nullptr;
};

namespace miarowid::ui {

// What a screen reader sees of the window: a dialog whose lines are heard once, in its
// description, and not again as its labels. For the program's accessible-interface factory.
QAccessibleInterface *aboutInterface(TOForm *window);

} // namespace miarowid::ui
