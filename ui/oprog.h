// The About window: the icon, the title, the version and the credits, closed by its OK button.
#pragma once

#include <QDialog>

class QPushButton;

class TOForm : public QDialog
{
    Q_OBJECT

public:
    explicit TOForm(QWidget *parent = nullptr);
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_ok = nullptr;
};
