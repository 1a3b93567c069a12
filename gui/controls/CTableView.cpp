#include "gui/controls/CTableView.hpp"

#include "foundation/basics/CString.hpp"
#include "gui/controls/CTextEdit.hpp"
#include "gui/core/CAlphaColour.hpp"
#include "gui/core/CMouseEvent.hpp"
#include "gui/core/CScrollEvent.hpp"

#include <algorithm>

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CString;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::MathTools::CRect;
using Basics::CAlphaColour;

CTableView::CTableView(IControlRoot* root, long id, const CRect& area, const CRect& canvas,
                       ITableViewDataSource* source, Listeners::IActionListener* listener)
    : CScrollPanel(root, id, area, canvas), m_source(nullptr)
{
    if (source != nullptr)
        setDataSource(source);
    registerActionListener(listener);
}

CTableView::~CTableView() = default;

void CTableView::setDataSource(ITableViewDataSource* source)
{
    // The whole grid is made before it takes the old one's place, so that a view that runs out of memory keeps
    // the grid and the source it had.
    TCountedPointerArray<IControl> rows;
    if (source != nullptr)
        buildGrid(*source, rows);
    replaceControls(rows);
    m_source = source;
    if (m_source == nullptr)
    {
        update();
        return;
    }
    if (CScrollBar* bar = verticalScrollBar.getPointer())
    {
        // The last row's bottom frame line lies one pixel past rows x step.
        const long width = getCanvasArea().getWidth();
        const long count = m_source->getNumberOfRows();
        const long content = count > 0 ? count * kRowStep + 1 : 0;
        setCanvasArea(CRect(0, 0, width, std::max(getArea().getHeight(), content)));
        bar->setValue(0.0);
        // The bar shows the top again, and so does the view.
        handleScrollEvent(Events::CScrollEvent(Events::CScrollEvent::kVertical, CRect(0, 0, width, 0)));
    }
    update();
}

void CTableView::rebuild() { setDataSource(m_source); }

void CTableView::buildGrid(ITableViewDataSource& source, TCountedPointerArray<IControl>& rows)
{
    const long width = getCanvasArea().getWidth();
    const long columns = source.getNumberOfColumns();
    const long count = source.getNumberOfRows();
    CAlphaColour frame;
    source.getTableColour(frame);
    for (long row = 0; row < count; ++row)
    {
        CAlphaColour colour;
        source.getRowColour(colour, row);
        auto* panel = new CControlPanel(getParentWindow(), this, -1, CRect(0, row * kRowStep, width, kRowHeight),
                                        nullptr);
        // Held by the list before its cells are made, so that a throw on the way releases it.
        rows.addElement(panel);
        panel->setDefaultControlColours(colour, frame);
        panel->setDefaultDrawing(true);
        long left = 0;
        for (long column = 0; column < columns; ++column)
        {
            CString text(" ");
            source.getCellText(text, column, row);
            const long columnWidth = source.getColumnWidth(column);
            auto* cell = new CTextEdit(panel, -1, CRect(left, 0, columnWidth, kRowHeight), text, nullptr);
            panel->addControl(cell);
            cell->setDefaultDrawing(true);
            cell->setDefaultControlColours(CAlphaColour::transparent(), frame);
            cell->setEditable(false);
            cell->setTextAlignment(source.getCellAlignment(column, row));
            left += columnWidth - 1;
        }
    }
}

void CTableView::handleActionEvent(const Events::CActionEvent& /*event*/) {}

void CTableView::handleMouseScroll(Events::CMouseEvent& event)
{
    if (CScrollBar* bar = verticalScrollBar.getPointer())
        bar->handleMouseScroll(event);
}

bool CTableView::writeToXmlNode(IO::CXMLNode* node) { return CControl::writeToXmlNode(node); }

bool CTableView::readFromXmlNode(IO::CXMLNode* node) { return CControl::readFromXmlNode(node); }
} // namespace Controls
} // namespace GUI
} // namespace Brivant
