// The Help window: two sentences on how the unit fields work, in white on black, closed by Escape.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class TFormPomoc : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPomoc(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_memo = nullptr;
};
