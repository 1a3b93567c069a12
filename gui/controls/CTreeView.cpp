/*
 * Builds the rows of a tree view: each visible node gets an optional arrow button and a clickable
 * label, placed by depth, with a red highlight bar kept among the controls. showRows gathers the
 * highlight and the new rows into one list before anything changes. Only then does it swap them in
 * and take on the tree, font and colour, which is why the setters go through it rather than
 * assigning fields. Clicks come back through handleActionEvent: a button flips its node's expanded
 * flag and rebuilds the rows, while a label is passed to the tree listener and moves the
 * highlight. The two arrow pictures are drawn once in the constructor and given to every button
 * that addRows makes.
 */
#include "gui/controls/CTreeView.hpp"

#include "foundation/basics/CBool.hpp"
#include "foundation/collections/TCountedPointerArray.hpp"
#include "foundation/collections/TTreeNode.hpp"
#include "foundation/mathtools/CDimension.hpp"
#include "foundation/mathtools/CPolygon.hpp"
#include "gui/core/CActionEvent.hpp"
#include "gui/core/CBrush.hpp"
#include "gui/core/CControlDescriptor.hpp"
#include "gui/core/CFont.hpp"
#include "gui/core/CGraphics.hpp"
#include "gui/core/CMouseEvent.hpp"
#include "gui/core/CRGBAImage.hpp"

#include <algorithm>

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CBool;
using ::Brivant::Basics::CString;
using ::Brivant::Basics::ICountedObject;
using ::Brivant::Collections::TAutomaticPointer;
using ::Brivant::Collections::TCountedObjectDeleter;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::MathTools::CDimension;
using ::Brivant::MathTools::CPolygon;
using ::Brivant::MathTools::CRect;
using Basics::CAlphaColour;
using Events::CActionEvent;
using Events::CMouseEvent;
using Fonts::CFont;
using Graphics::CRGBAImage;

namespace
{
// A 20 by 20 picture of a grey triangle through the three points, held by the arrow while it is drawn.
void makeArrow(const long (&corners)[3][2], TAutomaticPointer<CRGBAImage>& arrow)
{
    // The image goes into the holder before it is initialised, so a failed initialise still leaves
    // the holder owning it, undrawn.
    arrow.setPointer(new CRGBAImage());
    CRGBAImage* image = arrow.getPointer();
    if (!image->initialise(CDimension(20, 20)))
        return;
    // Four points for three corners: index 3 wraps to corner 0 through index % 3, which closes the
    // outline where it began.
    CPolygon polygon(4);
    for (long index = 0; index < 4; ++index)
        polygon.setPoint(corners[index % 3][0], corners[index % 3][1], index);
    image->getGraphics()->getMutableBrush().setColour(CAlphaColour::darkGrey());
    image->getGraphics()->fillPolygon(polygon);
    image->unintialise();
}

// The collapsed arrow points right (tip at 16,10) and the expanded arrow points down (tip at
// 10,16), both inside the 20 by 20 picture.
const long kCollapsedCorners[3][2] = {{4, 4}, {16, 10}, {4, 16}};
const long kExpandedCorners[3][2] = {{4, 4}, {16, 4}, {10, 16}};
} // namespace

CTreeView::CExpansionButton::CExpansionButton(IControlRoot* root, long id, const CRect& area,
                                              Listeners::IActionListener* listener)
    : CLatchingButton(root, id, area, listener), m_element()
{
}

CTreeView::CExpansionButton::~CExpansionButton() = default;

CTreeView::CClickableLabel::CClickableLabel(IControlRoot* root, long id, const CRect& area, const CString& text,
                                            Listeners::IActionListener* listener)
    : CTextLabel(root, id, area, text), m_element(), m_singleClick(true)
{
    registerActionListener(listener);
    setMouseEnabled(true);
}

CTreeView::CClickableLabel::~CClickableLabel() = default;

void CTreeView::CClickableLabel::handleLeftButtonDown(CMouseEvent& event) { report(event, true); }

void CTreeView::CClickableLabel::handleDoubleClick(CMouseEvent& event) { report(event, false); }

void CTreeView::CClickableLabel::report(const CMouseEvent& event, bool singleClick)
{
    // Set before the listener is called, so the handler can ask isSingleClick about this very
    // report: a press gives true, a double click false.
    m_singleClick = singleClick;
    if (Listeners::IActionListener* listener = getActionListener())
        listener->handleActionEvent(CActionEvent(this, event));
}

CTreeView::CTreeView(IControlRoot* root, long id, const CRect& area, const CRect& canvas,
                     ITreeViewDataSource* source, Listeners::ITreeViewListener* listener)
    : CScrollPanel(root, id, area, canvas), m_font(), m_collapsedArrow(), m_expandedArrow(), m_tree(),
      m_source(source), m_listener(listener), m_singleClickSelect(false), m_nodeClickSelect(false),
      m_textColour(CAlphaColour::black()), m_highlight()
{
    // No rows are built here; only setTree, setFont, setTextColour, refresh or an expand click
    // build them, so the view starts with the highlight alone.
    m_font.setPointer(CFont::getDefaultFont());
    setDefaultDrawing(true);
    makeArrow(kCollapsedCorners, m_collapsedArrow);
    makeArrow(kExpandedCorners, m_expandedArrow);
    auto* highlight = new CControlPanel(getParentWindow(), this, -1, CRect(0, 0, area.getWidth(), kRowHeight), nullptr);
    m_highlight.setPointer(highlight);
    highlight->setDefaultDrawing(true);
    highlight->setDefaultControlColours(CAlphaColour::red(), CAlphaColour::red());
    // The bar takes no mouse input of its own.
    highlight->setMouseEnabled(false);
    addControl(highlight);
}

CTreeView::~CTreeView() = default;

void CTreeView::setTree(TNode* root)
{
    // An empty list drops every current control; showRows adds the highlight back.
    TCountedPointerArray<IControl> rows;
    showRows(rows, root, m_font.getPointer(), m_textColour);
}

void CTreeView::setFont(CFont* font)
{
    TCountedPointerArray<IControl> rows;
    showRows(rows, m_tree.getPointer(), font, m_textColour);
}

void CTreeView::setTextColour(const CAlphaColour& colour)
{
    TCountedPointerArray<IControl> rows;
    showRows(rows, m_tree.getPointer(), m_font.getPointer(), colour);
}

void CTreeView::refresh()
{
    TCountedPointerArray<IControl> rows;
    // Every current control, highlight included, is kept, so the new rows are appended after the
    // old ones rather than replacing them.
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        if (IControl* control = getControl(index, true))
            rows.addElement(control);
    }
    showRows(rows, m_tree.getPointer(), m_font.getPointer(), m_textColour);
}

void CTreeView::showRows(TCountedPointerArray<IControl>& rows, TNode* tree, CFont* font, const CAlphaColour& colour)
{
    // Everything is made before anything is shown, so that a view that runs out of memory stays as it was. The
    // old rows, which point into the old tree, go with the list after the tree.
    IControl* highlight = m_highlight.getPointer();
    // Checked so that refresh, whose list already holds the highlight, does not add it a second
    // time.
    if (rows.getIndexOfElement(highlight) < 0)
        rows.addElement(highlight);
    long bottom = 0;
    long width = 0;
    // Without a source or a tree only the highlight stays, and the content size falls back to the
    // view's own size.
    if (m_source != nullptr && tree != nullptr)
        addRows(rows, *tree, font, colour, 0, bottom, width);
    replaceControls(rows);
    // A holder given what it holds would let it go first.
    if (tree != m_tree.getPointer())
        m_tree.setPointer(tree);
    if (font != m_font.getPointer())
        m_font.setPointer(font);
    m_textColour = colour;
    const CRect& marked = highlight->getArea();
    // Only the bar's width follows the view; it keeps its top, so it stays at the same height
    // after a rebuild even if the rows under it moved.
    highlight->setArea(CRect(0, marked.getTop(), getArea().getWidth(), marked.getHeight()));
    setContentSize(width, bottom);
    update();
}

void CTreeView::addRows(TCountedPointerArray<IControl>& rows, const TNode& parent, CFont* font,
                        const CAlphaColour& colour, long depth, long& y, long& width)
{
    const auto& children = parent.getChildren();
    for (long index = 0; index < children.getArraySize(); ++index)
    {
        TNode* node = children.getElementAt(index);
        // A null node or payload is skipped along with its whole subtree and takes no vertical
        // space.
        CNodeElement* element = node != nullptr ? node->getPayload().getPointer() : nullptr;
        if (element == nullptr)
            continue;
        // Worked example at depth 2: the indent is 40, an expandable row's button spans 40 to 60
        // and its label starts at 60, while a plain row's label starts at 50.
        const long indent = depth * kRowHeight;
        const bool expandable = m_source->isNodeExpandable(*element);
        if (expandable)
        {
            // The id is the index among siblings, not a row number, so ids repeat across levels
            // and parents.
            auto* button = new CExpansionButton(this, index, CRect(indent, y, kRowHeight, kRowHeight), this);
            rows.addElement(button);
            button->setValue(element->isExpanded() ? 1.0 : 0.0);
            button->setNodeElement(element);
            button->setPrimaryImage(m_collapsedArrow.getPointer());
            button->setDownImage(m_expandedArrow.getPointer());
        }
        const CString text = m_source->getNodeText(*element);
        // Measured in the default font whatever the labels' font: the label keeps 100 pixels to spare.
        CDimension extent(0, 0);
        Graphics::CGraphics::getTextExtent(text, extent, CFont::getDefaultFont());
        auto* label = new CClickableLabel(this, index,
                                          CRect(indent + (expandable ? kRowHeight : kRowHeight / 2), y,
                                                extent.getWidth() + 100, kRowHeight),
                                          text, this);
        rows.addElement(label);
        label->setNodeElement(element);
        label->setFont(font);
        label->setTextColour(colour);
        y += kRowHeight;
        // For that depth 2 expandable row with text 80 wide, width becomes at least 80 + 40 + 20 =
        // 140.
        width = std::max(width, extent.getWidth() + indent + kRowHeight);
        // The recursion shares y and width, so children follow their parent's row directly and
        // widen the same running total.
        if (expandable && element->isExpanded())
            addRows(rows, *node, font, colour, depth + 1, y, width);
    }
}

void CTreeView::setContentSize(long width, long height)
{
    const CRect& canvas = getCanvasArea();
    // Example: a 300 by 200 view with content of 140 by 60 keeps a 300 by 200 canvas; left and top
    // stay where they were.
    setCanvasArea(CRect(canvas.getLeft(), canvas.getTop(), std::max(getArea().getWidth(), width),
                        std::max(getArea().getHeight(), height)));
}

void CTreeView::handleActionEvent(const CActionEvent& event)
{
    IControl* control = event.getControl();
    if (auto* button = dynamic_cast<CExpansionButton*>(control))
    {
        auto* element = dynamic_cast<CNodeElement*>(button->getNodeElement());
        if (element == nullptr)
            return;
        // The button goes with the other rows; its root holds it until its handler returns. Rows that cannot be
        // made leave the node as it was.
        element->setExpanded(!element->isExpanded());
        try
        {
            TCountedPointerArray<IControl> rows;
            showRows(rows, m_tree.getPointer(), m_font.getPointer(), m_textColour);
        }
        catch (...)
        {
            element->setExpanded(!element->isExpanded());
            throw;
        }
        return;
    }
    auto* label = dynamic_cast<CClickableLabel*>(control);
    if (label == nullptr)
        return;
    // A copy rather than a reference, since the label may be released while the listener runs.
    const CRect row(label->getArea());
    // The listener may rebuild the tree, and the rows with it.
    const TAutomaticPointer<CNodeElement> element(dynamic_cast<CNodeElement*>(label->getNodeElement()),
                                                  &TCountedObjectDeleter<CNodeElement>::sharedPolicy());
    // The listener hears nothing unless node click select is on. A press with single click select
    // on is then a click, and any other report, whether a double click or a press with it off, is
    // a selection.
    if (m_nodeClickSelect && m_listener != nullptr && element.getPointer() != nullptr)
    {
        if (label->isSingleClick() && m_singleClickSelect)
            m_listener->handleNodeClicked(*element.getPointer());
        else
            m_listener->handleNodeSelected(*element.getPointer());
    }
    // The highlight moves to the clicked row's top at full view width whether or not the listener
    // was told.
    m_highlight.getPointer()->setArea(CRect(0, row.getTop(), getArea().getWidth(), row.getHeight()));
    update();
}

void CTreeView::handleMouseScroll(CMouseEvent& event)
{
    if (CScrollBar* bar = verticalScrollBar.getPointer())
        bar->handleMouseScroll(event);
}

void CTreeView::getDescriptors(TCountedPointerArray<CControlDescriptor>& list)
{
    // The control base's descriptors come first, not the scroll panel's.
    CControl::getDescriptors(list);
    list.addElement(new CControlDescriptor(CString("Single Click Select"), CControlDescriptor::kBoolean, nullptr));
    list.addElement(new CControlDescriptor(CString("Node Click Select"), CControlDescriptor::kBoolean, nullptr));
    list.addElement(new CControlDescriptor(CString("Text Colour"), CControlDescriptor::kColour, nullptr));
}

bool CTreeView::applyDescriptor(const CControlDescriptor& descriptor)
{
    const CString& name = descriptor.getDescriptorName();
    if (name == "Single Click Select" || name == "Node Click Select")
    {
        // A value of any other class rejects the descriptor and leaves both flags as they were.
        if (!descriptor.isValueOfClass(CBool::classRecord()))
            return false;
        const bool on = dynamic_cast<const CBool*>(descriptor.getValue())->getValue();
        (name == "Single Click Select" ? m_singleClickSelect : m_nodeClickSelect) = on;
        return true;
    }
    if (name == "Text Colour")
    {
        if (!descriptor.isValueOfClass(CAlphaColour::classRecord()))
            return false;
        m_textColour = *dynamic_cast<const CAlphaColour*>(descriptor.getValue());
        return true;
    }
    return CControl::applyDescriptor(descriptor);
}

bool CTreeView::fillDescriptor(CControlDescriptor& descriptor)
{
    const CString& name = descriptor.getDescriptorName();
    if (name == "Single Click Select" || name == "Node Click Select")
    {
        // The same name test as in applyDescriptor picks which flag is reported.
        descriptor.setValue(new CBool(name == "Single Click Select" ? m_singleClickSelect : m_nodeClickSelect));
        return true;
    }
    if (name == "Text Colour")
    {
        descriptor.setValue(new CAlphaColour(m_textColour));
        return true;
    }
    return CControl::fillDescriptor(descriptor);
}

// Goes straight to the control base, passing over any reading or writing of the scroll panel's
// own.
bool CTreeView::writeToXmlNode(IO::CXMLNode* node) { return CControl::writeToXmlNode(node); }

bool CTreeView::readFromXmlNode(IO::CXMLNode* node) { return CControl::readFromXmlNode(node); }
} // namespace Controls
} // namespace GUI
} // namespace Brivant
