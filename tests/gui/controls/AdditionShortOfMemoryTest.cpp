// Every operation of the control library that adds in more than one step, played once for each allocation it makes
// with that allocation failing: nothing it made stays alive once its control is gone, and what can be seen of the
// control is as it was before the call or as a call that went through leaves it.
#include "foundation/basics/CLong.hpp"
#include "foundation/host/CFileInformation.hpp"
#include "foundation/host/CFileManager.hpp"
#include "foundation/io/CXMLNode.hpp"
#include "gui/controls/CComboBox.hpp"
#include "gui/controls/CLatchingButton.hpp"
#include "gui/controls/CMenuBar.hpp"
#include "gui/controls/CMenuRoot.hpp"
#include "gui/controls/CPresetBrowser.hpp"
#include "gui/controls/CPresetBrowserLayout.hpp"
#include "gui/controls/CRadioButton.hpp"
#include "gui/controls/CSliderArray.hpp"
#include "gui/controls/CStepLabel.hpp"
#include "gui/controls/CTabPanel.hpp"
#include "gui/controls/CTableView.hpp"
#include "gui/controls/ControlFactory.hpp"
#include "gui/core/CControlDescriptor.hpp"
#include "tests/foundation/basics/CAllocationFailure.hpp"
#include "tests/gui/controls/CMenuTestSupport.hpp"
#include "tests/gui/controls/CPresetFolderBench.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Brivant::GUI::Controls;
using namespace VolturaTests;
using Brivant::Basics::CString;
using Brivant::Basics::ICountedObject;
using Brivant::Collections::TAutomaticPointer;
using Brivant::Collections::TCountedObjectDeleter;
using Brivant::IO::CXMLNode;

// A control made afresh for each try on a window that is never made (unlike the test bench's, it records no
// redraws, which would allocate where a real window's do not), the operation under test, and what can be seen.
struct SSubject
{
    // A window is made for every subject but never shown; it is declared first, so it is destroyed
    // after kept, add and state, and the kept objects let go while the controls they were handed
    // to still exist.
    std::unique_ptr<CWindow> window{new CWindow(CRect(0, 0, 400, 300))};
    // Holds the objects a row makes outside any control (menus, XML nodes, descriptors, tree
    // nodes, a loose label) so they live exactly as long as the subject and are counted as gone
    // when it is reset.
    Brivant::Collections::TCountedPointerArray<ICountedObject> kept;
    // Set by a row's make to the single call the sweep plays; anything it allocates, including
    // objects it news inline, is among the allocations made to fail.
    std::function<void()> add;
    // Set by a row's make to build the visible text compared against the reference run's before
    // and after strings.
    std::function<std::string()> state;

    // The window's control root is used as a CControlRoot, the type every row places its controls
    // into.
    CControlRoot& root() { return *dynamic_cast<CControlRoot*>(window->getControlRoot()); }
    template <class T> T* keep(T* object)
    {
        kept.addElement(object);
        return object;
    }
    // Adds the control to the window's root so it is torn down with the window.
    template <class T> T* place(T* control)
    {
        root().addControl(control);
        return control;
    }
    CMenu* menu(const char* line)
    {
        CMenu* menu = keep(menuOf(line));
        // Unlike keep's other callers, the menu gives up one reference right after it is kept.
        menu->dereference();
        return menu;
    }
};

// Each control in list order with its class, area, value and text, panels with their children.
std::string describe(const CControlRoot& root)
{
    // Builds a string such as " CTextLabel@<area>=0outer", one entry per control with a leading
    // space, panels nested in braces, so two states compare as plain strings.
    std::string text;
    for (long index = 0; index < root.getControlArraySize(); ++index)
    {
        const IControl* control = root.getControl(index, true);
        // Empty slots in the control array are passed over rather than described.
        if (control == nullptr)
            continue;
        text += std::string(" ") + control->getClass().getClassName() + "@" + rectText(control->getArea()) + "=" +
                std::to_string(control->getValue());
        if (const auto* label = dynamic_cast<const CTextLabel*>(control))
            text += label->getText().getString();
        if (const auto* button = dynamic_cast<const CLatchingButton*>(control))
            text += button->getLabelText().getString();
        // Any control that is itself a root is walked recursively, so children made by an
        // operation show up in its parent's text.
        if (const auto* panel = dynamic_cast<const CControlRoot*>(control))
            text += "{" + describe(*panel) + " }";
    }
    return text;
}

std::string menuText(const CMenu& menu)
{
    std::string text;
    for (long index = 0; index < menu.getNumberOfMenuItems(); ++index)
    {
        const CMenuItem* item = menu.getMenuItem(index);
        // An empty item is written as " -"; others as text followed directly by the id, with
        // submenus nested in braces.
        text += item == nullptr ? " -" : std::string(" ") + item->getText().getString() + std::to_string(item->getId());
        if (const auto* sub = dynamic_cast<const CSubMenuMenuItem*>(item))
            text += "{" + menuText(*sub->getSubMenu()) + " }";
    }
    return text;
}

std::string windowText(const CMenuWindow* window)
{
    // A missing window is a distinct state, so an operation that drops its window without making a
    // new one differs from both before and after.
    return window == nullptr ? "no window" : std::to_string(window->isUsingIcons()) + describe(window->getMenuRoot());
}

// A layout of a label and a panel holding a label: the root's, or the panel's alone.
CXMLNode* layout(SSubject& subject, bool ofPanel)
{
    // The bench is local: its window and controls are gone when this returns, leaving the kept
    // node as the only result.
    CControlBench source;
    auto* panel = new CControlPanel(&source.window(), &source.root(), 5, CRect(0, 0, 90, 90), nullptr);
    panel->addControl(new CTextLabel(panel, 2, CRect(1, 1, 30, 10), CString("inner")));
    source.root().addControl(new CTextLabel(&source.root(), 3, CRect(3, 3, 30, 10), CString("outer")));
    source.root().addControl(panel);
    auto* node = subject.keep(new CXMLNode(CString(ofPanel ? "control" : "controls"), nullptr));
    // With ofPanel the node describes the panel alone (one inner label); otherwise the whole root,
    // the outer label and the panel with its child.
    ofPanel ? panel->writeToXmlNode(node) : source.root().writeToXmlNode(node);
    return node;
}

const CPresetFolder& presetFolder()
{
    // Built once on first use and shared by every row and try; the reference run makes it before
    // the baseline is taken, so it never counts as left behind.
    static const CPresetFolder folder;
    return folder;
}

// size by size blank cells.
struct SGridSource : ITableViewDataSource
{
    // A source of size by size cells, each column 40 wide, colours and texts left untouched.
    explicit SGridSource(long gridSize) : size(gridSize) {}
    long getNumberOfColumns() override { return size; }
    long getNumberOfRows() override { return size; }
    long getColumnWidth(long) override { return 40; }
    void getRowColour(CAlphaColour&, long) override {}
    void getTableColour(CAlphaColour&) override {}
    void getCellText(CString&, long, long) override {}
    long getCellAlignment(long, long) override { return 4; }
    long size;
};

// A tab panel with that many tabs, given one more.
std::function<void(SSubject&)> tabAdded(long tabs)
{
    // Makes the row's setup: tabs tabs titled "old", then an add that appends one titled "new";
    // tabAdded(0) covers adding the first tab, tabAdded(1) adding to a panel that has one.
    return [tabs](SSubject& s) {
        auto* panel = s.place(new CTabPanel(&s.root(), 1, CRect(0, 0, 200, 200), nullptr));
        for (long tab = 0; tab < tabs; ++tab)
            panel->addTab(new CControlPanel(s.window.get(), panel, 2, CRect(5, 5, 50, 50), nullptr), CString("old"));
        // s is captured by reference; the lambda is stored inside s itself, so it never outlives
        // it.
        s.add = [panel, &s] {
            const CString title("new");
            panel->addTab(new CControlPanel(s.window.get(), panel, 3, CRect(6, 6, 60, 60), nullptr), title);
        };
        s.state = [panel] { return describe(*panel); };
    };
}

struct SRow
{
    // Used as the test name, so it must hold only letters, digits and underscores.
    const char* operation;
    std::function<void(SSubject&)> make;
};

const SRow kRows[] = {
    {"CMenu_addNoteValueMenus", [](SSubject& s) {
         CMenu* menu = s.menu("a b");
         s.add = [menu] { CMenu::addNoteValueMenus(menu); };
         s.state = [menu] { return menuText(*menu); };
     }},
    {"CMenuBar_addMenu", [](SSubject& s) {
         auto* bar = s.place(new CMenuBar(&s.root(), 1, CRect(0, 0, 300, 24), nullptr));
         bar->addMenu(CString("File"), new CMenu());
         // The title and the new menu are made inside add, so their allocations are also swept.
         s.add = [bar] {
             const CString title("Edit");
             bar->addMenu(title, new CMenu());
         };
         s.state = [bar] {
             std::string text = std::to_string(bar->getNumberOfTitles()) + " " + std::to_string(bar->getTotalWidth());
             // Three title slots are read although at most two exist, so the third reads "-" both
             // before and after.
             for (long index = 0; index < 3; ++index)
                 text += " " + (bar->getTitleArea(index) ? rectText(*bar->getTitleArea(index)) : "-") +
                         (bar->getMenuWindow(index) ? "+" : "");
             return text;
         };
     }},
    {"CMenuWindow_setMenu", [](SSubject& s) {
         CMenu* menu = s.menu("a b >c");
         // The window starts with its own menu "x" and icons on, so setMenu has an existing menu
         // to replace.
         auto* window = s.keep(new CMenuWindow(CRect(0, 0, 50, 10), nullptr, s.menu("x"), true, nullptr));
         s.add = [window, menu] { window->setMenu(menu); };
         s.state = [window] { return windowText(window); };
     }},
    // The pop-up button's menu window is replaced by the same code.
    {"CComboBox_setMenuWindowAttributes", [](SSubject& s) {
         auto* box = s.place(
             new CComboBox(&s.root(), 1, CRect(0, 0, 80, 20), CString("a"), s.menu("a"), nullptr, nullptr));
         // Icons start on so that the call under test, which turns them off, changes what can be
         // seen.
         box->setMenuWindowAttributes(nullptr, true);
         s.add = [box] { box->setMenuWindowAttributes(nullptr, false); };
         s.state = [box] { return std::to_string(box->isUsingIcons()) + windowText(box->getMenuWindow()); };
     }},
    {"CComboBox_setMenu", [](SSubject& s) {
         auto* box = s.place(
             new CComboBox(&s.root(), 1, CRect(0, 0, 80, 20), CString("a"), s.menu("a"), nullptr, nullptr));
         // A menu window exists before setMenu, so the operation also has to rebuild it.
         box->setMenuWindowAttributes(nullptr, false);
         CMenu* menu = s.menu("c d e");
         s.add = [box, menu] { box->setMenu(menu); };
         s.state = [box] { return menuText(*box->getMenu()) + windowText(box->getMenuWindow()); };
     }},
    {"CTabPanel_addTab_first", tabAdded(0)},
    {"CTabPanel_addTab", tabAdded(1)},
    {"CTabPanel_readFromXmlNode", [](SSubject& s) {
         auto* tabs = s.place(new CTabPanel(&s.root(), 1, CRect(0, 0, 90, 90), nullptr));
         tabs->addTab(new CControlPanel(s.window.get(), tabs, 2, CRect(5, 5, 50, 50), nullptr), CString("one"));
         // The tab panel reads a single panel's layout while it already holds one tab.
         CXMLNode* node = layout(s, true);
         s.add = [tabs, node] { tabs->readFromXmlNode(node); };
         s.state = [tabs] { return describe(*tabs); };
     }},
    {"CRadioButton_setButtonCount", [](SSubject& s) {
         auto* radio = s.place(new CRadioButton(&s.root(), 1, CRect(0, 0, 200, 20), 2, nullptr));
         s.add = [radio] { radio->setButtonCount(5); };
         s.state = [radio] { return std::to_string(radio->getButtonCount()) + describe(*radio); };
     }},
    {"CTreeView_setTree", [](SSubject& s) {
         // An empty browser is the tree's data source.
         const CRect area(0, 0, 200, 100);
         auto* source = s.place(new CPresetBrowser(&s.root(), 2, area, nullptr));
         auto* tree = s.place(new CTreeView(&s.root(), 1, area, area, source, nullptr));
         // The file tree is only needed to build the node tree; it is freed when make returns,
         // while root is kept.
         TAutomaticPointer<ITreeViewDataSource::TFileNode> files;
         files.setPointer(new ITreeViewDataSource::TFileNode(
             &TCountedObjectDeleter<Brivant::Host::CFileInformation>::sharedPolicy()));
         Brivant::Host::CFileManager::buildDirectoryTree(*files.getPointer(), presetFolder().path().c_str());
         auto* root = s.keep(new CTreeView::TNode(&TCountedObjectDeleter<CTreeView::CNodeElement>::sharedPolicy()));
         ITreeViewDataSource::buildNodeTree(files.getPointer(), root);
         s.add = [tree, root] { tree->setTree(root); };
         s.state = [tree] { return std::to_string(tree->getTree() != nullptr) + describe(*tree); };
     }},
    {"CTableView_setDataSource", [](SSubject& s) {
         // Static so the table's pointers to them stay good after make returns; small gives 2 by 2
         // cells, large 3 by 3.
         static SGridSource small(2), large(3);
         const CRect area(0, 0, 200, 100);
         auto* table = s.place(new CTableView(&s.root(), 1, area, area, &small, nullptr));
         s.add = [table] { table->setDataSource(&large); };
         s.state = [table] { return describe(*table); };
     }},
    {"CPresetBrowser_setLayout", [](SSubject& s) {
         TAutomaticPointer<IControl> made;
         createControl(CString("CPresetBrowser"), made, &s.root());
         // The browser comes from the factory by class name and is then placed like the others.
         auto* browser = s.place(dynamic_cast<CPresetBrowser*>(made.getPointer()));
         s.add = [browser] {
             // The layout is built inside add so its string allocations are among those swept.
             CPresetBrowserLayout layout;
             layout.labelArea = CRect(2, 2, 100, 20);
             layout.presetFolder = presetFolder().path().c_str();
             browser->setLayout(layout);
         };
         s.state = [browser] { return describe(*browser); };
     }},
    {"CSliderArray_SliderCount", [](SSubject& s) {
         auto* sliders = s.place(new CSliderArray(&s.root(), 1, CRect(0, 0, 200, 100), 35, 5, 4, nullptr));
         auto* count = s.keep(new CControlDescriptor(CString("Slider Count"), CControlDescriptor::kInteger,
                                                     new Brivant::Basics::CLong(7)));
         s.add = [sliders, count] { sliders->applyDescriptor(*count); };
         // Only the sum of two sliders' values is compared; the test's first assertion makes sure
         // applying the count changes it.
         s.state = [sliders] { return std::to_string(sliders->getSliderValue(3) + sliders->getSliderValue(6)); };
     }},
    {"CStepLabel_addText", [](SSubject& s) {
         auto* label = s.place(new CStepLabel(&s.root(), 1, CRect(0, 0, 50, 20), nullptr));
         s.add = [label] { label->addText(CString("two")); };
         s.state = [label] { return std::to_string(label->getNumberOfTexts()); };
     }},
    {"CControlPanel_addControl", [](SSubject& s) {
         auto* panel = s.place(new CControlPanel(s.window.get(), &s.root(), 1, CRect(0, 0, 90, 90), nullptr));
         // The label is made against the root but kept loose, so addControl is what moves it into
         // the panel; state checks its root became the panel.
         auto* label = s.keep(new CTextLabel(&s.root(), 2, CRect(1, 1, 30, 10), CString("held")));
         s.add = [panel, label] { panel->addControl(label); };
         s.state = [panel, label] { return std::to_string(label->getControlRoot() == panel) + describe(*panel); };
     }},
    {"CControlRoot_readFromXmlNode", [](SSubject& s) {
         // A label already on the root shows whether reading the layout keeps, replaces or
         // half-replaces what was there.
         s.place(new CTextLabel(&s.root(), 9, CRect(1, 1, 30, 10), CString("before")));
         CXMLNode* node = layout(s, false);
         s.add = [&s, node] { s.root().readFromXmlNode(node); };
         s.state = [&s] { return describe(s.root()); };
     }},
    {"CControlPanel_readFromXmlNode", [](SSubject& s) {
         auto* panel = s.place(new CControlPanel(s.window.get(), &s.root(), 1, CRect(0, 0, 90, 90), nullptr));
         panel->addControl(new CTextLabel(panel, 9, CRect(1, 1, 30, 10), CString("before")));
         CXMLNode* node = layout(s, true);
         s.add = [panel, node] { panel->readFromXmlNode(node); };
         s.state = [panel] { return describe(*panel); };
     }},
};

class AdditionShortOfMemory : public ::testing::TestWithParam<SRow>
{
};

TEST_P(AdditionShortOfMemory, leavesNothingBehindAndTheControlAsBeforeOrAfter)
{
    SSubject reference;
    GetParam().make(reference);
    // The reference subject runs the operation once with no failures; it stays alive for the whole
    // test and so is part of every baseline.
    const std::string before = reference.state();
    reference.add();
    const std::string after = reference.state();
    // If the operation changed nothing visible, before and after would match and the half-done
    // check below could never fail.
    ASSERT_NE(before, after);
    // Objects of every kind the operations make.
    const auto alive = [] {
        // Sums the live instances of three classes; a try leaks if the sum after the subject is
        // destroyed differs from the sum before it was made.
        return Brivant::Basics::CCountedObject::classRecord().getInstanceCount() +
               CControl::classRecord().getInstanceCount() + CMenuWindow::classRecord().getInstanceCount();
    };
    long baseline = alive();
    auto subject = std::make_unique<SSubject>();
    GetParam().make(*subject);
    std::vector<long> leaving;
    std::vector<long> halfDone;
    // Called once per failed allocation with that allocation's number, after add has returned or
    // given up.
    const auto check = [&](long allocation) {
        const std::string state = subject->state();
        if (state != before && state != after)
            halfDone.push_back(allocation);
        subject.reset();
        // For example, a baseline of 12 and 13 alive after the reset records that allocation as
        // leaving an object behind.
        if (alive() != baseline)
            leaving.push_back(allocation);
        // The baseline moves on to the current count so one leak is reported once, not again at
        // every later allocation.
        baseline = alive();
        // Each try starts from a freshly made subject, because the previous one was changed or
        // destroyed.
        subject = std::make_unique<SSubject>();
        GetParam().make(*subject);
    };
    // A zero result fails the test, so a row whose operation is never swept cannot pass unnoticed.
    EXPECT_NE(0, Brivant::Testing::CAllocationFailure::sweep([&] { subject->add(); }, check));
    EXPECT_EQ(std::vector<long>(), leaving) << "allocations that left objects alive";
    EXPECT_EQ(std::vector<long>(), halfDone) << "allocations that left the control neither as before nor after";
}

// One test per row, named by its operation string.
INSTANTIATE_TEST_SUITE_P(EveryAddition, AdditionShortOfMemory, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SRow>& info) { return info.param.operation; });
} // namespace
