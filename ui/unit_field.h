// The edit field of one unit: it owns the key protocol (a comma becomes a point, Enter commits)
// and is entered only by a click.
#pragma once

#include <QLineEdit>

class UnitField : public QLineEdit
{
    Q_OBJECT

public:
    explicit UnitField(QWidget *parent = nullptr);

signals:
    // Return or keypad Enter was pressed; the key itself did nothing else.
    void commitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
