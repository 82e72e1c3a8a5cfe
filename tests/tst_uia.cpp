// What a Windows screen reader is given through UI Automation, asked of Qt's own providers in the
// program's process, on its GUI thread, as a reader's questions arrive there: the tree of every
// page (control types, names, automation ids, the keyboard focus), the tab list's selection from
// start-up on, a field's Value pattern (set, a Return key, the group read back) and its Text
// pattern's ranges. Each question is asked under a watchdog: one that is never answered ends the
// test, naming it. Windows only; run on a display (under wine, by tests/wine_uia.sh).
#include "table_support.h"
#include "ui_support.h"

#include "tables.h"
#include "unit_search.h"

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

// UI Automation's provider interfaces as Qt 6.4 declares them for its own providers (Debian 12's
// mingw-w64 headers lack most of them); later Qt builds its providers on mingw-w64's own, which
// Debian 13's has whole.
#if __has_include(<QtGui/private/qwindowsuiawrapper_p.h>)
#include <QtGui/private/qwindowsuiawrapper_p.h>
#else
#include <uiautomation.h>
#endif

#include <QElapsedTimer>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using miarowid::testing::toQString;
using miarowid::ui::UnitField;
using Microsoft::WRL::ComPtr;
namespace tables = miarowid::tables;

namespace {

// A question Qt never answers hangs the GUI thread for good, and the test with it: the watchdog,
// on a thread of its own, ends the process once a question has waited a minute, saying which.
// A minute is far beyond any answer (they come in milliseconds) on the busiest machine.
class Watchdog
{
public:
    static Watchdog &instance()
    {
        static Watchdog *watchdog = new Watchdog; // never destroyed: its thread outlives main
        return *watchdog;
    }
    void ask(const QByteArray &question)
    {
        std::lock_guard lock(m_mutex);
        m_question = question;
        ++m_serial;
        m_asking = true;
        m_changed.notify_all();
    }
    void answered()
    {
        std::lock_guard lock(m_mutex);
        m_asking = false;
        m_changed.notify_all();
    }

private:
    Watchdog()
    {
        std::thread([this] { watch(); }).detach();
    }
    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_asking; });
            const unsigned serial = m_serial;
            if (!m_changed.wait_for(lock, std::chrono::minutes(1),
                    [&] { return !m_asking || m_serial != serial; })) {
                std::fprintf(
                    stderr, "FAIL no answer within a minute to: %s\n", m_question.constData());
                std::fflush(stderr);
                TerminateProcess(GetCurrentProcess(), 3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_question;
    unsigned m_serial = 0;
    bool m_asking = false;
};

// One question, asked while it lives.
class Asking
{
public:
    explicit Asking(const QByteArray &question) { Watchdog::instance().ask(question); }
    ~Asking() { Watchdog::instance().answered(); }
    Asking(const Asking &) = delete;
    Asking &operator=(const Asking &) = delete;
};

// The provider Qt hands to UI Automation as it answers a window's WM_GETOBJECT. Qt gives it to
// uiautomationcore's UiaReturnRawElementProvider, which in wine 8 wraps it in wine's own node and
// serves that from wine's provider thread, which calls back into the GUI thread the question came
// from and waits there for good. The test takes the provider as Qt hands it over instead: that
// one function of uiautomationcore is sent here, and the questions go straight to Qt's providers.
ComPtr<IRawElementProviderSimple> &handedOver()
{
    static ComPtr<IRawElementProviderSimple> provider;
    return provider;
}

LRESULT WINAPI takeProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple *provider)
{
    handedOver() = provider;
    return 0;
}

bool takeProvidersAsQtHandsThemOver()
{
#if !defined(__x86_64__)
    return false; // the jump below is x86-64 code
#endif
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core)
        return false;
    auto *entry = reinterpret_cast<unsigned char *>(
        reinterpret_cast<void *>(GetProcAddress(core, "UiaReturnRawElementProvider")));
    if (!entry)
        return false;
    // movabs rax, takeProvider; jmp rax
    unsigned char jump[12] = { 0x48, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xe0 };
    const auto target = reinterpret_cast<std::uintptr_t>(&takeProvider);
    std::memcpy(jump + 2, &target, sizeof target);
    DWORD was = 0;
    if (!VirtualProtect(entry, sizeof jump, PAGE_EXECUTE_READWRITE, &was))
        return false;
    std::memcpy(entry, jump, sizeof jump);
    VirtualProtect(entry, sizeof jump, was, &was);
    FlushInstructionCache(GetCurrentProcess(), entry, sizeof jump);
    return true;
}

// An element of the tree, with the way it was reached, which names the questions asked of it.
struct Element
{
    ComPtr<IRawElementProviderSimple> simple;
    ComPtr<IRawElementProviderFragment> fragment;
    QByteArray where;

    explicit operator bool() const { return simple && fragment; }
};

Element element(IUnknown *provider, const QByteArray &where)
{
    Element e;
    e.where = where;
    if (provider) {
        provider->QueryInterface(IID_PPV_ARGS(&e.simple));
        provider->QueryInterface(IID_PPV_ARGS(&e.fragment));
    }
    return e;
}

QString fromBstr(BSTR text)
{
    return text ? QString::fromWCharArray(text, int(SysStringLen(text))) : QString();
}

// A property's value: a string, an integer or a truth, as VARIANT holds it for UI Automation
// (an integer as VT_I4); invalid when empty or of another type, which is given in *type.
QVariant uiaProperty(const Element &e, PROPERTYID id, const char *what, VARTYPE *type = nullptr)
{
    if (!e)
        return {};
    VARIANT value;
    VariantInit(&value);
    HRESULT hr;
    {
        Asking asking(QByteArray(what) + " of " + e.where);
        hr = e.simple->GetPropertyValue(id, &value);
    }
    QVariant result;
    if (type)
        *type = SUCCEEDED(hr) ? value.vt : VARTYPE(VT_EMPTY);
    if (SUCCEEDED(hr)) {
        switch (value.vt) {
        case VT_BSTR:
            result = fromBstr(value.bstrVal);
            break;
        case VT_I4:
            result = int(value.lVal);
            break;
        case VT_BOOL:
            result = value.boolVal != VARIANT_FALSE;
            break;
        default:
            break;
        }
    }
    VariantClear(&value);
    return result;
}

QString name(const Element &e)
{
    return uiaProperty(e, UIA_NamePropertyId, "Name").toString();
}
int controlType(const Element &e)
{
    return uiaProperty(e, UIA_ControlTypePropertyId, "ControlType").toInt();
}
QString automationId(const Element &e)
{
    return uiaProperty(e, UIA_AutomationIdPropertyId, "AutomationId").toString();
}
bool hasKeyboardFocus(const Element &e)
{
    return uiaProperty(e, UIA_HasKeyboardFocusPropertyId, "HasKeyboardFocus").toBool();
}

Element navigate(const Element &e, NavigateDirection direction)
{
    static const char *const names[]
        = { "Parent", "NextSibling", "PreviousSibling", "FirstChild", "LastChild" };
    if (!e)
        return {};
    const QByteArray question = QByteArray(names[direction]) + " of " + e.where;
    IRawElementProviderFragment *found = nullptr;
    {
        Asking asking(question);
        if (FAILED(e.fragment->Navigate(direction, &found)))
            found = nullptr;
    }
    Element result = element(found, question);
    if (found)
        found->Release();
    return result;
}

QList<int> runtimeId(const Element &e)
{
    if (!e)
        return {};
    SAFEARRAY *ids = nullptr;
    {
        Asking asking("GetRuntimeId of " + e.where);
        if (FAILED(e.fragment->GetRuntimeId(&ids)))
            return {};
    }
    QList<int> result;
    LONG lower = 0, upper = -1;
    if (ids && SUCCEEDED(SafeArrayGetLBound(ids, 1, &lower))
        && SUCCEEDED(SafeArrayGetUBound(ids, 1, &upper))) {
        for (LONG i = lower; i <= upper; ++i) {
            int id = 0;
            SafeArrayGetElement(ids, &i, &id);
            result << id;
        }
    }
    if (ids)
        SafeArrayDestroy(ids);
    return result;
}

template <typename Pattern>
ComPtr<Pattern> pattern(const Element &e, PATTERNID id, const char *what)
{
    if (!e)
        return {};
    IUnknown *provider = nullptr;
    {
        Asking asking(QByteArray(what) + " pattern of " + e.where);
        if (FAILED(e.simple->GetPatternProvider(id, &provider)))
            return {};
    }
    ComPtr<Pattern> result;
    if (provider) {
        provider->QueryInterface(IID_PPV_ARGS(&result));
        provider->Release();
    }
    return result;
}

// Every element of a subtree, its root first, depth first, as a reader walks it: first child,
// then next sibling. Each child's parent is checked to be the element it was reached from.
struct Node
{
    Element element;
    int type = 0;
    QString name;
    QString id;
};

bool collect(const Element &root, QList<Node> &nodes, QStringList &faults)
{
    Node node { root, controlType(root), name(root), automationId(root) };
    node.element.where = (node.id.isEmpty() ? node.name : node.id).toUtf8() + " ("
        + QByteArray::number(node.type) + ")";
    const QList<int> rootId = runtimeId(node.element);
    nodes << node;
    for (Element child = navigate(node.element, NavigateDirection_FirstChild); child;
         child = navigate(child, NavigateDirection_NextSibling)) {
        const qsizetype at = nodes.size();
        if (!collect(child, nodes, faults))
            return false;
        child = nodes.at(at).element;
        if (runtimeId(navigate(child, NavigateDirection_Parent)) != rootId)
            faults << QStringLiteral("the parent of %1 is not %2")
                          .arg(QString::fromUtf8(child.where),
                              QString::fromUtf8(node.element.where));
        if (nodes.size() > 2000) {
            faults << QStringLiteral("more than 2000 elements under %1: a cycle?")
                          .arg(QString::fromUtf8(node.element.where));
            return false;
        }
    }
    return true;
}

// The automation id Qt gives an element. Qt 6.4 joins the object names from the page down
// ("TabSheet1.metr", the window "Form1"). Qt 6.8 gives the interface's QAccessible::Identifier
// text and, where there is none, as here, the names of the whole accessible path from the
// application down, a class name standing for a missing object name and nothing for an element
// with no object (the tab that holds its page), and a field under a heading has the heading's
// group on its path: "QApplication.Form1.QWidget.PageControl2..TabSheet1.metr",
// "...TabSheet10.Label151.niuton". Either is unique and stable; no reader hears it.
QString windowAutomationId()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return QStringLiteral("QApplication.Form1");
#else
    return QStringLiteral("Form1");
#endif
}
QString pageAutomationId(const tables::Page &page)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return QStringLiteral("QApplication.Form1.QWidget.PageControl2..") + toQString(page.name);
#else
    return toQString(page.name);
#endif
}
QString fieldAutomationId(
    const tables::Page &page, const miarowid::QuantityGroup &group, const miarowid::UnitRow &row)
{
    QString id = pageAutomationId(page) + u'.';
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The headings over the groups of the last page, as it shows them.
    static const std::pair<const miarowid::QuantityGroup *, const char *> headings[] = {
        { &tables::force, "Label151" },
        { &tables::energy, "Label152" },
        { &tables::power, "Label153" },
    };
    for (const auto &[headed, heading] : headings)
        if (headed == &group)
            id += QLatin1String(heading) + u'.';
#else
    Q_UNUSED(group);
#endif
    return id + toQString(row.field);
}

// A readable caption as the tables spell it.
QString caption(const tables::Page &page, const miarowid::UnitRow &row)
{
    return toQString(tables::readableCaption(page, row));
}

QString rangeText(ITextRangeProvider *range, const QByteArray &question)
{
    BSTR text = nullptr;
    {
        Asking asking("GetText of " + question);
        if (FAILED(range->GetText(-1, &text)))
            return QStringLiteral("<GetText failed>");
    }
    const QString result = fromBstr(text);
    SysFreeString(text);
    return result;
}

ComPtr<ITextRangeProvider> firstRange(SAFEARRAY *ranges)
{
    ComPtr<ITextRangeProvider> range;
    LONG first = 0;
    IUnknown *unknown = nullptr;
    if (ranges && SUCCEEDED(SafeArrayGetLBound(ranges, 1, &first))
        && SUCCEEDED(SafeArrayGetElement(ranges, &first, &unknown)) && unknown) {
        unknown->QueryInterface(IID_PPV_ARGS(&range));
        unknown->Release();
    }
    if (ranges)
        SafeArrayDestroy(ranges);
    return range;
}

} // namespace

class TestUia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabSelectionFromStartUp();
    void everyPage_data();
    void everyPage();
    void valueSetThenReturn();
    void textRanges_data();
    void textRanges();
    void moveBackFromTheFirstWord();
    void rangeFromPointAtTheEnd_data();
    void rangeFromPointAtTheEnd();
    void invoke();
    void cleanupTestCase() { m_windows = {}; }

private:
    Element root();
    void showPage(int page);
    Element findIn(const Element &from, int type, const QString &nameOrId);
    QList<Element> tabs();
    Element tabList();
    Element fieldElement(const QString &field);
    bool selected(const Element &tab);
    QString value(const Element &e);
    void focusThrough(const Element &e);
    void pressReturn();
    // Which tabs say they are selected, through SelectionItem and through the list's Selection.
    QString selectedTabs();

    miarowid::ui::Windows m_windows;
    HWND m_hwnd = nullptr;
};

void TestUia::initTestCase()
{
    QVERIFY2(takeProvidersAsQtHandsThemOver(),
        "uiautomationcore's UiaReturnRawElementProvider could not be taken over");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    m_windows = uitest::startUp();
    m_hwnd = reinterpret_cast<HWND>(m_windows.form1->winId());
    QVERIFY(m_hwnd);
}

// The main window's provider, as a reader's first question (WM_GETOBJECT with UiaRootObjectId)
// receives it, asked on the GUI thread as a reader's message arrives there.
Element TestUia::root()
{
    handedOver().Reset();
    {
        Asking asking("WM_GETOBJECT (UiaRootObjectId) of the main window");
        SendMessageW(m_hwnd, WM_GETOBJECT, 0, LPARAM(UiaRootObjectId));
    }
    return element(handedOver().Get(), "Form1");
}

// The page chosen through its tab's SelectionItem, as a reader chooses it.
void TestUia::showPage(int page)
{
    const QList<Element> all = tabs();
    QVERIFY(all.size() > page);
    const auto item = pattern<ISelectionItemProvider>(
        all.at(page), UIA_SelectionItemPatternId, "SelectionItem");
    QVERIFY(item);
    {
        Asking asking("SelectionItem.Select of " + all.at(page).where);
        QVERIFY(SUCCEEDED(item->Select()));
    }
    QTRY_COMPARE(m_windows.form1->pageControl()->currentIndex(), page);
}

// The first element of the type with that name or automation id in the subtree, depth first.
Element TestUia::findIn(const Element &from, int type, const QString &nameOrId)
{
    QList<Node> nodes;
    QStringList faults;
    collect(from, nodes, faults);
    for (const Node &n : nodes)
        if (n.type == type && (n.name == nameOrId || n.id == nameOrId))
            return n.element;
    return {};
}

Element TestUia::tabList()
{
    Element list = findIn(root(), UIA_TabControlTypeId, QStringLiteral("Wielkości"));
    if (list)
        list.where = "the tab list";
    return list;
}

QList<Element> TestUia::tabs()
{
    QList<Element> result;
    const Element list = tabList();
    if (!list)
        return result;
    for (Element tab = navigate(list, NavigateDirection_FirstChild); tab;
         tab = navigate(tab, NavigateDirection_NextSibling)) {
        tab.where = "tab " + name(tab).toUtf8();
        result << tab;
    }
    return result;
}

Element TestUia::fieldElement(const QString &field)
{
    for (std::size_t i = 0; i < tables::pages().size(); ++i)
        for (const miarowid::QuantityGroup *group : tables::pages()[i].groups)
            for (const miarowid::UnitRow &row : group->rows)
                if (toQString(row.field) == field) {
                    const QString id = fieldAutomationId(tables::pages()[i], *group, row);
                    Element e = findIn(root(), UIA_EditControlTypeId, id);
                    e.where = id.toUtf8();
                    return e;
                }
    return {};
}

bool TestUia::selected(const Element &tab)
{
    const auto item
        = pattern<ISelectionItemProvider>(tab, UIA_SelectionItemPatternId, "SelectionItem");
    if (!item)
        return false;
    BOOL is = FALSE;
    Asking asking("SelectionItem.IsSelected of " + tab.where);
    return SUCCEEDED(item->get_IsSelected(&is)) && is;
}

QString TestUia::selectedTabs()
{
    QStringList items;
    for (const Element &tab : tabs())
        if (selected(tab))
            items << name(tab);
    QStringList listed;
    const Element list = tabList();
    if (const auto selection
        = pattern<ISelectionProvider>(list, UIA_SelectionPatternId, "Selection")) {
        SAFEARRAY *chosen = nullptr;
        {
            Asking asking("Selection.GetSelection of the tab list");
            selection->GetSelection(&chosen);
        }
        LONG lower = 0, upper = -1;
        if (chosen && SUCCEEDED(SafeArrayGetLBound(chosen, 1, &lower))
            && SUCCEEDED(SafeArrayGetUBound(chosen, 1, &upper))) {
            for (LONG i = lower; i <= upper; ++i) {
                IUnknown *unknown = nullptr;
                if (SUCCEEDED(SafeArrayGetElement(chosen, &i, &unknown)) && unknown) {
                    listed << name(element(unknown, "a tab the list says is selected"));
                    unknown->Release();
                }
            }
        }
        if (chosen)
            SafeArrayDestroy(chosen);
    }
    return QStringLiteral("IsSelected: [%1], the list's selection: [%2]")
        .arg(items.join(u", "), listed.join(u", "));
}

QString TestUia::value(const Element &e)
{
    const auto v = pattern<IValueProvider>(e, UIA_ValuePatternId, "Value");
    if (!v)
        return QStringLiteral("<no Value pattern>");
    BSTR text = nullptr;
    {
        Asking asking("Value.Value of " + e.where);
        if (FAILED(v->get_Value(&text)))
            return QStringLiteral("<get_Value failed>");
    }
    const QString result = fromBstr(text);
    SysFreeString(text);
    return result;
}

void TestUia::focusThrough(const Element &e)
{
    QVERIFY2(e, "no element to focus");
    Asking asking("SetFocus of " + e.where);
    QVERIFY(SUCCEEDED(e.fragment->SetFocus()));
}

// Return as the keyboard gives it: the key's messages in the window's queue, translated and
// dispatched by the event loop to Qt's key handling like any key pressed.
void TestUia::pressReturn()
{
    const LPARAM down = 1 | (LPARAM(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16);
    PostMessageW(m_hwnd, WM_KEYDOWN, VK_RETURN, down);
    PostMessageW(m_hwnd, WM_KEYUP, VK_RETURN, down | (LPARAM(3) << 30));
}

// A reader landing on the tabs hears the page shown: "Długość" from start-up on, before any page
// has been chosen, wherever the keyboard focus is; and after a page is chosen, only that one.
void TestUia::tabSelectionFromStartUp()
{
    const Element window = root();
    QVERIFY2(window, "the main window gave no provider");
    QCOMPARE(name(window), QStringLiteral("Miarowid"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8.2 gives a top-level window's control type as VT_INT (QComVariant of the int
    // UIA_WindowControlTypeId), where UI Automation wants an integer property as VT_I4 and drops
    // a value of another type; a reader then has the type from the host window's own provider.
    VARTYPE type = VT_EMPTY;
    QCOMPARE(uiaProperty(window, UIA_ControlTypePropertyId, "ControlType", &type), QVariant());
    QCOMPARE(type, VARTYPE(VT_INT));
#else
    QCOMPARE(controlType(window), int(UIA_WindowControlTypeId));
#endif
    QCOMPARE(automationId(window), windowAutomationId());

    const QList<Element> all = tabs();
    QCOMPARE(all.size(), qsizetype(tables::pages().size()));
    for (qsizetype i = 0; i < all.size(); ++i) {
        QCOMPARE(controlType(all.at(i)), int(UIA_TabItemControlTypeId));
        QCOMPARE(name(all.at(i)), miarowid::testing::tabName(std::size_t(i)));
    }
    const QString first = miarowid::testing::tabName(0);
    const QString onlyFirst
        = QStringLiteral("IsSelected: [%1], the list's selection: [%1]").arg(first);
    QCOMPARE(selectedTabs(), onlyFirst);

    // With the keyboard in a field of the page, and back on the tabs.
    focusThrough(fieldElement(QStringLiteral("metr")));
    QTRY_VERIFY(m_windows.form1->findChild<QWidget *>(QStringLiteral("metr"))->hasFocus());
    QCOMPARE(selectedTabs(), onlyFirst);
    focusThrough(tabList());
    QTRY_VERIFY(m_windows.form1->pageControl()->hasFocus());
    QCOMPARE(selectedTabs(), onlyFirst);
}

void TestUia::everyPage_data()
{
    miarowid::testing::addPageRows("page");
}

// The page chosen through its tab's SelectionItem, as a reader chooses it; then its whole tree:
// every field an Edit named by its caption as the tables read it, with automation id
// "TabSheetN.<field>", each caption a Text of the same name, no field of another page; the
// keyboard focus put in its first field through the field's SetFocus, and found there through
// the window's GetFocus; and only its tab selected, then and with the focus on the tabs.
void TestUia::everyPage()
{
    QFETCH(int, page);
    const tables::Page &shown = tables::pages()[std::size_t(page)];
    const QString sheet = pageAutomationId(shown);
    const QString tabName = miarowid::testing::tabName(shown);

    showPage(page);
    const QList<Element> all = tabs();
    QCOMPARE(all.size(), qsizetype(tables::pages().size()));
    const Element tab = all.at(page);

    QElapsedTimer clock;
    clock.start();
    QList<Node> nodes;
    QStringList faults;
    QVERIFY(collect(tab, nodes, faults));
    const qint64 ms = clock.elapsed();
    qInfo("%s: %d elements under its tab, walked and asked in %lld ms", qPrintable(tabName),
        int(nodes.size()), ms);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));

    // The tab holds the page, a group named by the tab.
    QVERIFY(nodes.size() > 1);
    QCOMPARE(nodes.at(1).type, int(UIA_GroupControlTypeId));
    QCOMPARE(nodes.at(1).name, tabName);
    QCOMPARE(nodes.at(1).id, sheet);

    QHash<QString, Node> edits;
    QSet<QString> texts;
    for (const Node &n : nodes) {
        if (n.type == UIA_EditControlTypeId) {
            QVERIFY2(!edits.contains(n.id), qPrintable(n.id + QStringLiteral(" twice")));
            edits.insert(n.id, n);
        } else if (n.type == UIA_TextControlTypeId) {
            texts.insert(n.name);
        }
    }
    QSet<QString> expectedIds;
    for (const miarowid::QuantityGroup *group : shown.groups)
        for (const miarowid::UnitRow &row : group->rows) {
            const QString id = fieldAutomationId(shown, *group, row);
            const QString heard = caption(shown, row);
            expectedIds.insert(id);
            QVERIFY2(edits.contains(id),
                qPrintable(id + QStringLiteral(" is no Edit; the Edits: ")
                    + QStringList(edits.keys()).join(u", ")));
            QCOMPARE(edits.value(id).name, heard);
            // A label's hint is its field's description, which a reader says after the value.
            const Element &field = edits.value(id).element;
            QCOMPARE(
                uiaProperty(field, UIA_FullDescriptionPropertyId, "FullDescription").toString(),
                toQString(row.hint));
            QVERIFY2(texts.contains(heard),
                qPrintable(QStringLiteral("no caption reads \"%1\"").arg(heard)));
        }
    const QList<QString> ids = edits.keys();
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()), expectedIds);

    // The keyboard focus, put in the page's first field through its SetFocus.
    const miarowid::UnitRow &firstRow = shown.groups.front()->rows.front();
    const QString firstId = fieldAutomationId(shown, *shown.groups.front(), firstRow);
    const Element first = edits.value(firstId).element;
    focusThrough(first);
    QTRY_VERIFY(QApplication::focusWidget()
        && QApplication::focusWidget()->objectName() == toQString(firstRow.field));
    QVERIFY(hasKeyboardFocus(first));
    const Element window = root();
    const auto windowRoot = [&] {
        ComPtr<IRawElementProviderFragmentRoot> r;
        window.simple->QueryInterface(IID_PPV_ARGS(&r));
        return r;
    }();
    QVERIFY(windowRoot);
    IRawElementProviderFragment *focused = nullptr;
    {
        Asking asking("GetFocus of the main window");
        QVERIFY(SUCCEEDED(windowRoot->GetFocus(&focused)));
    }
    const Element focus = element(focused, "the focus");
    if (focused)
        focused->Release();
    QVERIFY2(focus, "the window names no focused element");
    QCOMPARE(automationId(focus), firstId);
    for (const Node &n : nodes)
        if (n.type == UIA_EditControlTypeId && n.id != firstId)
            QVERIFY2(!hasKeyboardFocus(n.element), qPrintable(n.id + QStringLiteral(" focused")));

    const QString onlyThis
        = QStringLiteral("IsSelected: [%1], the list's selection: [%1]").arg(tabName);
    QCOMPARE(selectedTabs(), onlyThis);
    focusThrough(tabList());
    QTRY_VERIFY(m_windows.form1->pageControl()->hasFocus());
    QCOMPARE(selectedTabs(), onlyThis);
}

// The Value pattern of a field: read, set to 2.5 km, Return pressed in the field (focused through
// UI Automation), and every length field read back as 2.5 km in its unit.
void TestUia::valueSetThenReturn()
{
    showPage(0);
    const Element km = fieldElement(QStringLiteral("kilometr"));
    QVERIFY(km);
    auto *widget = m_windows.form1->findChild<QLineEdit *>(QStringLiteral("kilometr"));
    QVERIFY(widget);
    QCOMPARE(value(km), widget->text());

    const auto v = pattern<IValueProvider>(km, UIA_ValuePatternId, "Value");
    QVERIFY(v);
    BOOL readOnly = TRUE;
    {
        Asking asking("Value.IsReadOnly of kilometr");
        QVERIFY(SUCCEEDED(v->get_IsReadOnly(&readOnly)));
    }
    QVERIFY(!readOnly);
    {
        Asking asking("Value.SetValue(2.5) of kilometr");
        QVERIFY(SUCCEEDED(v->SetValue(L"2.5")));
    }
    QCOMPARE(value(km), QStringLiteral("2.5"));

    focusThrough(km);
    QTRY_VERIFY(widget->hasFocus());
    pressReturn();
    const Element metr = fieldElement(QStringLiteral("metr"));
    QTRY_COMPARE(value(metr), QStringLiteral("2500"));
    for (const QString &entry : miarowid::testing::kTwoAndAHalfKilometres) {
        const auto [field, text] = miarowid::testing::parseFieldText(entry);
        QCOMPARE(value(fieldElement(field)), text);
    }
}

void TestUia::textRanges_data()
{
    // After valueSetThenReturn's 2.5 km, "milaangielska" holds "1.553427981" (eleven characters)
    // and "angstrem" "2.5e+13": each is one word and one line.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected");
    const QString mile = QStringLiteral("milaangielska");
    const QString angstrom = QStringLiteral("angstrem");
    QTest::addRow("character at the start") << mile << 0 << int(TextUnit_Character) << "1";
    QTest::addRow("character in the middle") << mile << 5 << int(TextUnit_Character) << "4";
    QTest::addRow("character at the end") << mile << 11 << int(TextUnit_Character) << "1";
    QTest::addRow("word at the start") << mile << 0 << int(TextUnit_Word) << "1.553427981";
    QTest::addRow("word in the middle") << mile << 5 << int(TextUnit_Word) << "1.553427981";
    QTest::addRow("word at the end") << mile << 11 << int(TextUnit_Word) << "1.553427981";
    QTest::addRow("line at the start") << mile << 0 << int(TextUnit_Line) << "1.553427981";
    QTest::addRow("line in the middle") << mile << 5 << int(TextUnit_Line) << "1.553427981";
    QTest::addRow("line at the end") << mile << 11 << int(TextUnit_Line) << "1.553427981";
    QTest::addRow("exponent: character before +")
        << angstrom << 4 << int(TextUnit_Character) << "+";
    QTest::addRow("exponent: word at the end") << angstrom << 7 << int(TextUnit_Word) << "2.5e+13";
}

// The caret's range, as a reader asks for it (Text.GetSelection with nothing selected), expanded
// to the unit and read.
void TestUia::textRanges()
{
    QFETCH(QString, field);
    QFETCH(int, caret);
    QFETCH(int, unit);
    QFETCH(QString, expected);

    auto *widget = m_windows.form1->findChild<QLineEdit *>(field);
    QVERIFY(widget);
    showPage(0);
    QVERIFY2(widget->text().size() >= caret, qPrintable(widget->text()));
    widget->deselect();
    widget->setCursorPosition(caret);

    const Element e = fieldElement(field);
    QVERIFY(e);
    const auto text = pattern<ITextProvider>(e, UIA_TextPatternId, "Text");
    QVERIFY(text);
    SAFEARRAY *ranges = nullptr;
    {
        Asking asking("Text.GetSelection of " + e.where);
        QVERIFY(SUCCEEDED(text->GetSelection(&ranges)));
    }
    const ComPtr<ITextRangeProvider> range = firstRange(ranges);
    QVERIFY2(range, "no range at the caret");
    const QByteArray question = QTest::currentDataTag() + QByteArray(" of ") + e.where;
    QCOMPARE(rangeText(range.Get(), "the caret's range, " + question), QString());
    {
        Asking asking("ExpandToEnclosingUnit, " + question);
        QVERIFY(SUCCEEDED(range->ExpandToEnclosingUnit(TextUnit(unit))));
    }
    QCOMPARE(rangeText(range.Get(), question), expected);
}

// Move(Word, -1000) from a value's only word: there is nowhere to move, so UI Automation wants the
// range left as it was, reporting 0 units moved. Qt 6.4 and 6.8.2 report 0 and empty the range; no
// interface of the program can stand in front of that (Qt finds the words itself, in the text),
// so this passes as an expected failure while Qt answers so, and fails (XPASS) once a Qt answers
// as documented, for whoever upgrades Qt to look again.
void TestUia::moveBackFromTheFirstWord()
{
    showPage(0);
    const QString mileText = QStringLiteral("1.553427981");
    const Element mile = fieldElement(QStringLiteral("milaangielska"));
    QVERIFY(mile);
    const auto text = pattern<ITextProvider>(mile, UIA_TextPatternId, "Text");
    QVERIFY(text);
    ITextRangeProvider *document = nullptr;
    {
        Asking asking("Text.DocumentRange of milaangielska");
        QVERIFY(SUCCEEDED(text->get_DocumentRange(&document)));
    }
    const ComPtr<ITextRangeProvider> word(document);
    document->Release();
    QCOMPARE(rangeText(word.Get(), "the document range of milaangielska"), mileText);
    int moved = -1;
    {
        Asking asking("Move(Word, -1000) of milaangielska's word");
        QVERIFY(SUCCEEDED(word->Move(TextUnit_Word, -1000, &moved)));
    }
    QCOMPARE(moved, 0);
    QEXPECT_FAIL(
        "", "Qt 6.4 and 6.8.2's range provider empties a range it cannot move back", Continue);
    QCOMPARE(rangeText(word.Get(), "milaangielska's word after Move(Word, -1000)"), mileText);
}

// A point in a field right of its value, or on the right half of its last character: UI
// Automation wants the nearest empty range, never none. The program's line edits give Qt the
// offset before the last character there (uia_bridge.h), whose range reads as the same character
// and word.
void TestUia::rangeFromPointAtTheEnd_data()
{
    QTest::addColumn<int>("fromRight"); // pixels left of the field's right edge; 0: the 5's middle
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected");
    QTest::addRow("right of the value, character") << 3 << int(TextUnit_Character) << "5";
    QTest::addRow("right of the value, word") << 3 << int(TextUnit_Word) << "2.5";
    QTest::addRow("right half of the last character") << 0 << int(TextUnit_Character) << "5";
}

void TestUia::rangeFromPointAtTheEnd()
{
    QFETCH(int, fromRight);
    QFETCH(int, unit);
    QFETCH(QString, expected);
    showPage(0);
    auto *widget = m_windows.form1->findChild<UnitField *>(QStringLiteral("kilometr"));
    QVERIFY(widget);
    QCOMPARE(widget->text(), QStringLiteral("2.5"));
    QPoint local(widget->width() - fromRight, widget->height() / 2);
    if (fromRight == 0) {
        // The leftmost point that is nearer the end than the 5's start: the 5's middle.
        while (local.x() > 0 && widget->cursorPositionAt(local - QPoint(1, 0)) == 3)
            local.rx() -= 1;
        QVERIFY(widget->cursorPositionAt(local - QPoint(4, 0)) == 2);
    } else {
        QVERIFY(widget->fontMetrics().horizontalAdvance(widget->text()) < local.x() - 10);
    }
    QCOMPARE(widget->cursorPositionAt(local), 3);
    const QPoint at = widget->mapToGlobal(local);

    const Element km = fieldElement(QStringLiteral("kilometr"));
    const auto text = pattern<ITextProvider>(km, UIA_TextPatternId, "Text");
    QVERIFY(text);
    ITextRangeProvider *found = nullptr;
    HRESULT hr;
    {
        Asking asking("Text.RangeFromPoint, " + QByteArray(QTest::currentDataTag()));
        const qreal scale = widget->devicePixelRatioF();
        hr = text->RangeFromPoint(UiaPoint { at.x() * scale, at.y() * scale }, &found);
    }
    QVERIFY(SUCCEEDED(hr));
    QVERIFY2(found, "no range at the point");
    const ComPtr<ITextRangeProvider> range(found);
    found->Release();
    const QByteArray question = "the range at the point, " + QByteArray(QTest::currentDataTag());
    QCOMPARE(rangeText(range.Get(), question), QString());
    {
        Asking asking("ExpandToEnclosingUnit of " + question);
        QVERIFY(SUCCEEDED(range->ExpandToEnclosingUnit(TextUnit(unit))));
    }
    QCOMPARE(rangeText(range.Get(), question), expected);
}

// Invoke, for a control that does one thing when activated: a tab's turns to its page, and a
// field's puts the keyboard in it, as a click does (uia_bridge.h), leaving its value as it is.
// Qt offers it on every element with any action, a caption too, where it does nothing and says
// it succeeded: an expected failure while Qt does so.
void TestUia::invoke()
{
    showPage(0);
    const Element km = fieldElement(QStringLiteral("kilometr"));
    QVERIFY(km);
    QList<Node> nodes;
    QStringList faults;
    QVERIFY(collect(tabs().at(0), nodes, faults));
    // The field's caption, a Text of the field's name.
    const QString heard = name(km);
    Element caption;
    for (const Node &n : nodes)
        if (n.type == UIA_TextControlTypeId && n.name == heard)
            caption = n.element;
    QVERIFY2(caption, qPrintable(QStringLiteral("no caption reads \"%1\"").arg(heard)));

    focusThrough(tabList());
    QTRY_VERIFY(m_windows.form1->pageControl()->hasFocus());
    auto *widget = m_windows.form1->findChild<QLineEdit *>(QStringLiteral("kilometr"));
    const QString before = widget->text();
    const auto fieldInvoke = pattern<IInvokeProvider>(km, UIA_InvokePatternId, "Invoke");
    QVERIFY(fieldInvoke);
    {
        Asking asking("Invoke of kilometr");
        QVERIFY(SUCCEEDED(fieldInvoke->Invoke()));
    }
    QTRY_VERIFY(widget->hasFocus());
    QVERIFY(hasKeyboardFocus(km));
    QCOMPARE(widget->text(), before);

    const QList<Element> all = tabs();
    QVERIFY(all.size() > 1);
    const auto tabInvoke = pattern<IInvokeProvider>(all.at(1), UIA_InvokePatternId, "Invoke");
    QVERIFY(tabInvoke);
    {
        Asking asking("Invoke of the second tab");
        QVERIFY(SUCCEEDED(tabInvoke->Invoke()));
    }
    QTRY_COMPARE(m_windows.form1->pageControl()->currentIndex(), 1);

    QEXPECT_FAIL(
        "", "Qt 6.4 and 6.8.2 offer Invoke on every element that has any action", Continue);
    QVERIFY(!pattern<IInvokeProvider>(caption, UIA_InvokePatternId, "Invoke"));
}

QTEST_MAIN(TestUia)
#include "tst_uia.moc"
