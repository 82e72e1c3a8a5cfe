// A page control with multi-line tabs: every tab is visible at once, the tabs wrap into rows, and
// the row of the selected tab lies next to the page, as users of multi-line tab controls expect.
// Qt's own tab bar scrolls instead of wrapping, hence this small control.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QStackedWidget;
class QStyleOptionTab;
class QStyleOptionTabWidgetFrame;

namespace miarowid::ui {

class PageControl : public QWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);

    // Appends a page with its tab caption (spaces are kept); returns its index. The page has the
    // page area's width at once.
    int addPage(QWidget *page, const QString &caption);

    int count() const { return int(m_tabs.size()); }
    int currentIndex() const { return m_current; }
    QWidget *page(int index) const;
    QWidget *currentPage() const { return page(m_current); }
    QString caption(int index) const;

    // The tab's rectangle in this widget, and its row as shown (0 is the top row).
    QRect tabRect(int index) const;
    int tabRow(int index) const;
    int rowCount() const { return m_rowCount; }
    // Where the pages lie, in this widget.
    QRect pageArea() const;
    // The page's first field: of the widgets on it that take the focus, the leftmost of the
    // topmost row. Down or Enter on the tabs moves there.
    QWidget *firstField() const;
    // The colour the style gives the page area; every page is filled with it, so that an opaque
    // label on a page does not show as a box.
    QColor pageColour() const;

    // The page area is kept at least this high: with a style whose tabs are taller, the tabs
    // give way, not the pages' contents.
    void setMinimumPageHeight(int height);
    int minimumPageHeight() const { return m_minimumPageHeight; }

    QSize minimumSizeHint() const override;

    // A widget on a page that a screen reader should not hear as a child of its page, because
    // what it shows is heard elsewhere (a caption's small mark is read in the caption's name).
    // Whoever fills the pages marks such widgets; the page's accessible interface leaves them out.
    static void leaveOutOfAccessibleTree(QWidget *widget);
    static bool isLeftOutOfAccessibleTree(const QObject *object);

public slots:
    void setCurrentIndex(int index);

signals:
    // For whoever shows the control to assistive technology (its accessible interface connects
    // to them when it is made): a page was added at `index`, the page shown changed, the tabs got
    // the focus.
    void pageAdded(int index);
    void currentChanged(int index);
    // The page turned by one of the window's page keys while the focus is not on the tabs, which
    // then say nothing of it.
    void turnedFromElsewhere(int index);
    void tabsFocused();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Tab
    {
        QString caption;
        QWidget *page = nullptr;
        QRect rect;
        int row = 0; // row in wrapping order; shown rotated so that the selected row is last
    };

    void relayout();
    void layoutTabs();
    void paintPages();
    void paintPage(QWidget *page);
    void selectStep(int step, bool wrap);
    void showKeyboardFocus();
    int tabAt(const QPoint &pos) const;
    int shownRow(int row) const;
    QSize naturalTabSize(int index) const;
    void initTabOption(QStyleOptionTab *option, int index) const;
    void initFrameOption(QStyleOptionTabWidgetFrame *option) const;

    QList<Tab> m_tabs;
    QStackedWidget *m_stack = nullptr;
    int m_current = -1;
    int m_hover = -1;
    int m_rowCount = 0;
    int m_tabHeight = 0;
    int m_minimumPageHeight = 0;
    bool m_layoutPending = false;
    QColor m_pageColour; // cached; invalid until first needed after a style or palette change
};

} // namespace miarowid::ui
