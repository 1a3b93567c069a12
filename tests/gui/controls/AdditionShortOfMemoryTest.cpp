// Every operation of the control library that adds in more than one step, played once for each allocation it makes
// with that allocation failing: nothing it made stays alive once its control is gone, and what can be seen of the
// control is as it was before the call or as a call that went through leaves it.
#include "foundation/basics/CLong.hpp"
#include "foundation/host/CFileInformation.hpp"
#include "foundation/host/CFileManager.hpp"
#include "foundation/io/CXMLNode.hpp"
#include "gui/controls/CComboBox.hpp"
#include "gui/controls/CKnob.hpp"
#include "gui/controls/CLatchingButton.hpp"
#include "gui/controls/CMenuBar.hpp"
#include "gui/controls/CMenuRoot.hpp"
#include "gui/controls/CPopupButton.hpp"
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

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Brivant::GUI::Controls;
using namespace VolturaTests;
using Brivant::Basics::CString;
using Brivant::Basics::ICountedObject;
using Brivant::IO::CXMLNode;

// A window that is never made, with its root. Unlike the test bench's it records no redraws, which would allocate
// where a real window's do not.
struct SQuietBench
{
    std::unique_ptr<CWindow> quiet{new CWindow(CRect(0, 0, 400, 300))};
    CWindow& window() { return *quiet; }
    CControlRoot& root() { return *dynamic_cast<CControlRoot*>(quiet->getControlRoot()); }
};

// A control made afresh for each try, the operation under test, and what can be seen of the control.
struct SSubject
{
    SQuietBench bench;
    Brivant::Collections::TCountedPointerArray<ICountedObject> kept;
    std::function<void()> add;
    std::function<std::string()> state;

    template <class T> T* keep(T* object)
    {
        kept.addElement(object);
        return object;
    }
    // A control on the bench; the root holds it.
    template <class T> T* place(T* control)
    {
        bench.root().addControl(control);
        return control;
    }
};

// Each control in list order with its class, area, value and text, panels with their children.
std::string describe(const CControlRoot& root)
{
    std::string text;
    for (long index = 0; index < root.getControlArraySize(); ++index)
    {
        const IControl* control = root.getControl(index, true);
        if (control == nullptr)
            continue;
        text += std::string(" ") + control->getClass().getClassName() + "@" + rectText(control->getArea()) + "=" +
                std::to_string(control->getValue());
        if (const auto* label = dynamic_cast<const CTextLabel*>(control))
            text += "'" + std::string(label->getText().getString()) + "'";
        if (const auto* button = dynamic_cast<const CLatchingButton*>(control))
            text += "'" + std::string(button->getLabelText().getString()) + "'";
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
        text += item == nullptr ? " -"
                                : " " + std::string(item->getText().getString()) + "#" + std::to_string(item->getId());
        if (const auto* sub = dynamic_cast<const CSubMenuMenuItem*>(item))
            text += "{" + menuText(*sub->getSubMenu()) + " }";
    }
    return text;
}

// A layout of a knob, a label and a panel holding a label.
CXMLNode* layout(SSubject& subject, bool asPanel)
{
    CControlBench source;
    auto* panel = new CControlPanel(&source.window(), &source.root(), 5, CRect(0, 0, 90, 90), nullptr);
    source.root().addControl(new Brivant::GUI::Controls::CKnob(&source.root(), 1, CRect(0, 0, 20, 20), nullptr));
    panel->addControl(new CTextLabel(panel, 2, CRect(1, 1, 30, 10), CString("inner")));
    source.root().addControl(new CTextLabel(&source.root(), 3, CRect(3, 3, 30, 10), CString("outer")));
    source.root().addControl(panel);
    auto* node = subject.keep(new CXMLNode(CString(asPanel ? "control" : "controls"), nullptr));
    asPanel ? panel->writeToXmlNode(node) : source.root().writeToXmlNode(node);
    return node;
}

class CFolderSource : public ITreeViewDataSource
{
public:
    CString getNodeText(const CTreeViewNodeElement& element) override { return getFileNodeText(element); }
    bool isNodeExpandable(const CTreeViewNodeElement& element) override { return isFileNodeExpandable(element); }
    bool handleNodeRequestA(const CTreeViewNodeElement&, long) override { return false; }
    bool handleNodeRequestB(const CTreeViewNodeElement&, long, ICountedObject*) override { return false; }
};

// A grid of "column,row" cells, columns 40 wide.
class CCellSource : public ITableViewDataSource
{
public:
    explicit CCellSource(long size) : m_size(size) {}
    long getNumberOfColumns() override { return m_size; }
    long getNumberOfRows() override { return m_size; }
    long getColumnWidth(long) override { return 40; }
    void getRowColour(CAlphaColour& colour, long) override { colour = CAlphaColour::green(); }
    void getTableColour(CAlphaColour& colour) override { colour = CAlphaColour::blue(); }
    void getCellText(CString& text, long column, long row) override
    {
        text = (std::to_string(column) + "," + std::to_string(row)).c_str();
    }
    long getCellAlignment(long, long) override { return 4; }

private:
    long m_size;
};

const CPresetFolder& presetFolder()
{
    static const CPresetFolder folder;
    return folder;
}

// A menu the subject holds.
CMenu* heldMenu(SSubject& subject, const char* line)
{
    CMenu* menu = subject.keep(menuOf(line));
    menu->dereference();
    return menu;
}

// Whether a menu window is there, with its icons flag and rows.
std::string windowText(const CMenuWindow* window)
{
    return window == nullptr ? "no window" : std::to_string(window->isUsingIcons()) + describe(window->getMenuRoot());
}

struct SRow
{
    const char* operation;
    std::function<void(SSubject&)> make;
};

void PrintTo(const SRow& row, std::ostream* out) { *out << row.operation; }

const SRow kRows[] = {
    {"CMenu::addNoteValueMenus",
     [](SSubject& s)
     {
         CMenu* menu = heldMenu(s, "a b");
         s.add = [menu] { CMenu::addNoteValueMenus(menu); };
         s.state = [menu] { return menuText(*menu); };
     }},
    {"CMenuBar::addMenu",
     [](SSubject& s)
     {
         auto* bar = s.place(new CMenuBar(&s.bench.root(), 1, CRect(0, 0, 300, 24), nullptr));
         bar->addMenu(CString("File"), new CMenu());
         s.add = [bar]
         {
             const CString title("Edit");
             bar->addMenu(title, new CMenu());
         };
         s.state = [bar]
         {
             std::string text = std::to_string(bar->getNumberOfTitles()) + " " + std::to_string(bar->getTotalWidth());
             for (long index = 0; index < 3; ++index)
                 text += " " + (bar->getTitleArea(index) ? rectText(*bar->getTitleArea(index)) : "-") +
                         (bar->getMenuWindow(index) ? "+" : "");
             return text;
         };
     }},
    {"CMenuWindow::setMenu",
     [](SSubject& s)
     {
         CMenu* menu = heldMenu(s, "a b >c");
         auto* window = s.keep(new CMenuWindow(CRect(0, 0, 50, 10), nullptr, heldMenu(s, "x"), true, nullptr));
         s.add = [window, menu] { window->setMenu(menu); };
         s.state = [window] { return windowText(window); };
     }},
    {"CComboBox::setMenuWindowAttributes",
     [](SSubject& s)
     {
         auto* box = s.place(new CComboBox(&s.bench.root(), 1, CRect(0, 0, 80, 20), CString("a"), heldMenu(s, "a b"),
                                           nullptr, nullptr));
         box->setMenuWindowAttributes(nullptr, true);
         s.add = [box] { box->setMenuWindowAttributes(nullptr, false); };
         s.state = [box] { return std::to_string(box->isUsingIcons()) + windowText(box->getMenuWindow()); };
     }},
    {"CComboBox::setMenu",
     [](SSubject& s)
     {
         auto* box = s.place(new CComboBox(&s.bench.root(), 1, CRect(0, 0, 80, 20), CString("a"), heldMenu(s, "a b"),
                                           nullptr, nullptr));
         box->setMenuWindowAttributes(nullptr, false);
         CMenu* menu = heldMenu(s, "c d e");
         s.add = [box, menu] { box->setMenu(menu); };
         s.state = [box] { return menuText(*box->getMenu()) + windowText(box->getMenuWindow()); };
     }},
    {"CPopupButton::openMenu",
     [](SSubject& s)
     {
         auto* button =
             s.place(new CPopupButton(&s.bench.root(), 1, CRect(0, 0, 80, 20), heldMenu(s, "a b"), nullptr, nullptr));
         button->openMenu(nullptr, true);
         s.add = [button] { button->openMenu(nullptr, false); };
         s.state = [button] { return windowText(button->getMenuWindow()); };
     }},
    {"CTabPanel::addTab",
     [](SSubject& s)
     {
         auto* tabs = s.place(new CTabPanel(&s.bench.root(), 1, CRect(0, 0, 200, 200), nullptr));
         tabs->addTab(new CControlPanel(&s.bench.window(), tabs, 2, CRect(5, 5, 50, 50), nullptr), CString("one"));
         s.add = [tabs, &s]
         {
             const CString title("two");
             tabs->addTab(new CControlPanel(&s.bench.window(), tabs, 3, CRect(6, 6, 60, 60), nullptr), title);
         };
         s.state = [tabs] { return describe(*tabs); };
     }},
    {"CTabPanel::addTab, the first",
     [](SSubject& s)
     {
         auto* tabs = s.place(new CTabPanel(&s.bench.root(), 1, CRect(0, 0, 200, 200), nullptr));
         s.add = [tabs, &s]
         {
             const CString title("one");
             tabs->addTab(new CControlPanel(&s.bench.window(), tabs, 3, CRect(6, 6, 60, 60), nullptr), title);
         };
         s.state = [tabs] { return describe(*tabs); };
     }},
    {"CTabPanel::readFromXmlNode",
     [](SSubject& s)
     {
         auto* tabs = s.place(new CTabPanel(&s.bench.root(), 1, CRect(0, 0, 90, 90), nullptr));
         tabs->addTab(new CControlPanel(&s.bench.window(), tabs, 2, CRect(5, 5, 50, 50), nullptr), CString("one"));
         CXMLNode* node = layout(s, true);
         s.add = [tabs, node] { tabs->readFromXmlNode(node); };
         s.state = [tabs] { return describe(*tabs); };
     }},
    {"CRadioButton::setButtonCount",
     [](SSubject& s)
     {
         auto* radio = s.place(new CRadioButton(&s.bench.root(), 1, CRect(0, 0, 200, 20), 2, nullptr));
         s.add = [radio] { radio->setButtonCount(5); };
         s.state = [radio] { return std::to_string(radio->getButtonCount()) + describe(*radio); };
     }},
    {"CTreeView::setTree",
     [](SSubject& s)
     {
         static CFolderSource source;
         auto* tree =
             s.place(new CTreeView(&s.bench.root(), 1, CRect(0, 0, 200, 100), CRect(0, 0, 200, 100), &source, nullptr));
         Brivant::Collections::TAutomaticPointer<ITreeViewDataSource::TFileNode> files;
         files.setPointer(new ITreeViewDataSource::TFileNode(
             &Brivant::Collections::TCountedObjectDeleter<Brivant::Host::CFileInformation>::sharedPolicy()));
         Brivant::Host::CFileManager::buildDirectoryTree(*files.getPointer(), presetFolder().path().c_str());
         auto* root = s.keep(new CTreeView::TNode(
             &Brivant::Collections::TCountedObjectDeleter<CTreeView::CNodeElement>::sharedPolicy()));
         ITreeViewDataSource::buildNodeTree(files.getPointer(), root);
         s.add = [tree, root] { tree->setTree(root); };
         s.state = [tree] { return std::to_string(tree->getTree() != nullptr) + describe(*tree); };
     }},
    {"CTableView::setDataSource",
     [](SSubject& s)
     {
         static CCellSource small(2), large(3);
         auto* table =
             s.place(new CTableView(&s.bench.root(), 1, CRect(0, 0, 200, 100), CRect(0, 0, 200, 100), &small, nullptr));
         s.add = [table] { table->setDataSource(&large); };
         s.state = [table] { return describe(*table); };
     }},
    {"CPresetBrowser::setLayout",
     [](SSubject& s)
     {
         Brivant::Collections::TAutomaticPointer<IControl> made;
         createControl(CString("CPresetBrowser"), made, &s.bench.root());
         auto* browser = s.place(dynamic_cast<CPresetBrowser*>(made.getPointer()));
         s.add = [browser]
         {
             CPresetBrowserLayout layout;
             layout.headerSize = CDimension(200, 30);
             layout.labelArea = CRect(2, 2, 100, 20);
             layout.presetFolder = presetFolder().path().c_str();
             browser->setLayout(layout);
         };
         s.state = [browser] { return describe(*browser); };
     }},
    {"CSliderArray, \"Slider Count\"",
     [](SSubject& s)
     {
         auto* sliders = s.place(new CSliderArray(&s.bench.root(), 1, CRect(0, 0, 200, 100), 35, 5, 4, nullptr));
         auto* count = s.keep(new CControlDescriptor(CString("Slider Count"), CControlDescriptor::kInteger,
                                                     new Brivant::Basics::CLong(7)));
         s.add = [sliders, count] { sliders->applyDescriptor(*count); };
         s.state = [sliders]
         {
             CControlDescriptor filled(CString("Slider Count"), CControlDescriptor::kInteger, nullptr);
             sliders->fillDescriptor(filled);
             return std::to_string(dynamic_cast<Brivant::Basics::CLong*>(filled.getValue())->getValue()) + " " +
                    std::to_string(sliders->getSliderValue(6));
         };
     }},
    {"CStepLabel::addText",
     [](SSubject& s)
     {
         auto* label = s.place(new CStepLabel(&s.bench.root(), 1, CRect(0, 0, 50, 20), nullptr));
         label->addText(CString("one"));
         s.add = [label] { label->addText(CString("two")); };
         s.state = [label] { return std::to_string(label->getNumberOfTexts()); };
     }},
    {"CControlPanel::addControl",
     [](SSubject& s)
     {
         auto* panel = s.place(new CControlPanel(&s.bench.window(), &s.bench.root(), 1, CRect(0, 0, 90, 90), nullptr));
         auto* label = s.keep(new CTextLabel(&s.bench.root(), 2, CRect(1, 1, 30, 10), CString("held")));
         s.add = [panel, label] { panel->addControl(label); };
         s.state = [panel, label] { return std::to_string(label->getControlRoot() == panel) + describe(*panel); };
     }},
    {"CControlRoot::readFromXmlNode",
     [](SSubject& s)
     {
         s.place(new CTextLabel(&s.bench.root(), 9, CRect(1, 1, 30, 10), CString("before")));
         CXMLNode* node = layout(s, false);
         s.add = [&s, node] { s.bench.root().readFromXmlNode(node); };
         s.state = [&s] { return describe(s.bench.root()); };
     }},
    {"CControlPanel::readFromXmlNode",
     [](SSubject& s)
     {
         auto* panel = s.place(new CControlPanel(&s.bench.window(), &s.bench.root(), 1, CRect(0, 0, 90, 90), nullptr));
         panel->addControl(new CTextLabel(panel, 9, CRect(1, 1, 30, 10), CString("before")));
         CXMLNode* node = layout(s, true);
         s.add = [panel, node] { panel->readFromXmlNode(node); };
         s.state = [panel] { return describe(*panel); };
     }},
};

// Objects of every kind the operations make.
long alive()
{
    return Brivant::Basics::CCountedObject::classRecord().getInstanceCount() +
           CControl::classRecord().getInstanceCount() + CMenuWindow::classRecord().getInstanceCount();
}

// The allocations as runs: "7-59 66-118".
std::string runs(const std::vector<long>& allocations)
{
    std::string text;
    for (std::size_t first = 0, last = 0; first < allocations.size(); first = ++last)
    {
        while (last + 1 < allocations.size() && allocations[last + 1] == allocations[last] + 1)
            ++last;
        text += " " + std::to_string(allocations[first]);
        if (last > first)
            text += "-" + std::to_string(allocations[last]);
    }
    return text;
}

class AdditionShortOfMemory : public ::testing::TestWithParam<SRow>
{
};

TEST_P(AdditionShortOfMemory, leavesNothingBehindAndTheControlAsBeforeOrAfter)
{
    const SRow& row = GetParam();
    std::string before;
    std::string after;
    {
        SSubject reference;
        row.make(reference);
        before = reference.state();
        reference.add();
        after = reference.state();
    }
    ASSERT_NE(before, after);
    long baseline = alive();
    auto subject = std::make_unique<SSubject>();
    row.make(*subject);
    std::vector<long> leaving;
    std::vector<long> halfDone;
    const auto check = [&](long allocation)
    {
        const std::string state = subject->state();
        if (state != before && state != after)
            halfDone.push_back(allocation);
        subject.reset();
        if (alive() != baseline)
            leaving.push_back(allocation);
        baseline = alive();
        subject = std::make_unique<SSubject>();
        row.make(*subject);
    };
    EXPECT_NE(0, Brivant::Testing::CAllocationFailure::sweep([&] { subject->add(); }, check));
    EXPECT_EQ("", runs(leaving)) << "objects left alive";
    EXPECT_EQ("", runs(halfDone)) << "neither before nor after";
}

INSTANTIATE_TEST_SUITE_P(EveryAddition, AdditionShortOfMemory, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SRow>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.operation; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });
} // namespace
