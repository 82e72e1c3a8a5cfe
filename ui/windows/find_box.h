// The find box: a line edit and a list of the units it finds, laid over the top of the window's
// pages (which stay as they are) while it is open. It knows the tables' search, not the window: a
// chosen unit is handed on as its group and row.
#pragma once

#include <QFrame>
#include <QPointer>

#include <cstddef>

class QLineEdit;
class QListWidget;

namespace miarowid::ui {
class StatusNotice;

class FindBox : public QFrame
{
    Q_OBJECT

public:
    explicit FindBox(QWidget *parent);

    // Shows the box, centred across its parent at `top`, with the focus in its line edit and its
    // query selected, so that typing replaces it; Escape gives the focus back to `returnTo`.
    void open(QWidget *returnTo, int top);

    QLineEdit *edit() const { return m_edit; }
    QListWidget *results() const { return m_results; }

signals:
    // Enter or a click on a result (Enter in the query takes the first); the box is closed by
    // then, and the focus is back where it was.
    void unitChosen(std::size_t group, std::size_t row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool holds(const QWidget *widget) const;
    void refill(const QString &query);
    void choose(int index);
    void dismiss(bool giveFocusBack);
    void enterResults(bool fromTop);
    void forgetUndo();
    void sayCount();

    QLineEdit *m_edit;
    QListWidget *m_results;
    miarowid::ui::StatusNotice *m_count;
    QPointer<QWidget> m_returnTo;
};

} // namespace miarowid::ui
