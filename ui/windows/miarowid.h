// The main window: the frame panel, the page control with the pages built from the tables, the
// menu, and the base values, one per group, that the unit fields convert through.
#pragma once

#include <QMainWindow>

#include <cstddef>
#include <string_view>
#include <vector>

class QFrame;
class TFormPomoc;
class TOForm;

namespace miarowid::ui {
class FindBox;
class GroupCopy;
class PageControl;
class StatusNotice;
class UnitField;
} // namespace miarowid::ui

// TForm1, TOForm and TFormPomoc keep the windows' given names, outside the namespace that holds
// the rest of the window's classes: they are the names the forms and the tests know them by.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The base value of a group, by its index in the group table or by its name ("FLength").
    double baseValue(std::size_t group) const;
    double baseValue(std::string_view name) const;

    miarowid::ui::PageControl *pageControl() const { return m_pageControl; }

    // The short line under the pages that says what a copy did, or which page a page key turned
    // to from elsewhere than the tabs, and goes away by itself.
    miarowid::ui::StatusNotice *notice() const { return m_notice; }

    // The find box, made on the first Ctrl+F; null until then.
    miarowid::ui::FindBox *findBox() const { return m_findBox; }
    // Help and About, each made on its first opening from the menu; null until then.
    TFormPomoc *helpWindow() const { return m_helpWindow; }
    TOForm *aboutWindow() const { return m_aboutWindow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The constructor's steps, in its order.
    void buildMenu();
    void installKeyHandlers();
    QWidget *buildFrame();
    void buildPageControl(QWidget *client);
    void buildNotice(QWidget *client);
    void keepFocusInSightFromNowOn();

    void buildPage(int index);
    void buildRemainingPages();
    void commitField(std::size_t group, std::size_t row);
    void openFindBox();
    void goToUnit(std::size_t group, std::size_t row);
    void copyGroup(const miarowid::ui::UnitField *field);
    void keepFocusInSight(bool dropped);

    QFrame *m_panel = nullptr;
    miarowid::ui::PageControl *m_pageControl = nullptr;
    TFormPomoc *m_helpWindow = nullptr;
    TOForm *m_aboutWindow = nullptr;
    miarowid::ui::FindBox *m_findBox = nullptr;
    miarowid::ui::GroupCopy *m_groupCopy = nullptr;
    miarowid::ui::StatusNotice *m_notice = nullptr;
    bool m_placed = false;
    bool m_remainingBuilt = false;

    // One base value and one list of fields (in row order) per group, indexed like the table.
    std::vector<double> m_base;
    std::vector<std::vector<miarowid::ui::UnitField *>> m_fields;
};
