/*
 * Implements the grid model: columns, bands and the selected column live here, while rows, values
 * and the current record come from the dataset behind the data source. Cell operations check the
 * record (1-based, up to RowCount) and the column through CheckCell, then hand a GridCell to the
 * handlers. Clicks move the dataset's current record before their handlers run, while reading a
 * cell's text, style or editor leaves the current record alone.
 */
#include "platform/ui/grids.h"

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"

namespace korva::ui {

data::DataSet* DBGrid::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

GridColumn& DBGrid::AddColumn(std::string field_name, std::string title, int band) {
    // An empty title falls back to the field name, so AddColumn("Nome") gets the caption "Nome".
    if (title.empty()) title = field_name;
    // The returned reference points into the vector, so a later AddColumn that reallocates or a
    // ClearColumns leaves it dangling.
    GridColumn& c = columns_.emplace_back();
    c.field_name = std::move(field_name);
    c.title = std::move(title);
    c.band = band;
    return c;
}

void DBGrid::ClearColumns() {
    columns_.clear();
    selected_ = 0;
}

void DBGrid::BuildColumnsFromFields() {
    ClearColumns();
    if (data::DataSet* ds = DataSet())
        for (const std::string& name : ds->GetFieldNames()) AddColumn(name);
}

int DBGrid::ColumnOf(std::string_view field_name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (utf8::SameText(columns_[i].field_name, field_name)) return static_cast<int>(i);
    return -1;
}

int DBGrid::AddBand(std::string caption) {
    bands_.push_back(std::move(caption));
    return static_cast<int>(bands_.size()) - 1;
}

void DBGrid::SetSelectedIndex(int i) {
    if (i < 0 || i >= static_cast<int>(columns_.size()))
        throw Error("Índice de coluna fora dos limites (" + std::to_string(i) + ") em " + Name() + ".");
    selected_ = i;
}

void DBGrid::DblClick() {
    if (OnDblClick) OnDblClick();
}

void ButtonEditor::ButtonClick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size())
        throw Error("O editor " + Name() + " não tem o botão " + std::to_string(index) + ".");
    if (OnButtonClick) OnButtonClick(index);
}

const GridColumn& GridCell::Column() const { return grid_->Columns(column_); }

data::Variant GridCell::Value() const { return Value(Column().field_name); }

data::Variant GridCell::Value(std::string_view field_name) const {
    const data::DataSet* ds = grid_->DataSet();
    // A missing or closed dataset, or an unknown field name, gives an empty Variant rather than an
    // error. The value is read by position at record_, so the dataset's current record does not
    // move.
    const data::Field* f = ds && ds->Active() ? ds->FindField(field_name) : nullptr;
    return f ? ds->ValueAt(record_, f->Index()) : data::Variant();
}

std::string GridCell::DisplayText() const { return DisplayText(Column().field_name); }

std::string GridCell::DisplayText(std::string_view field_name) const {
    const data::DataSet* ds = grid_->DataSet();
    const data::Field* f = ds && ds->Active() ? ds->FindField(field_name) : nullptr;
    return f ? f->DisplayText(ds->ValueAt(record_, f->Index())) : std::string();
}

void DBGrid::SetInfoPanel(bool on, std::string text) {
    info_panel_ = on;
    info_text_ = std::move(text);
}

std::string DBGrid::InfoText() const {
    if (!info_panel_) return {};
    const data::DataSet* ds = DataSet();
    const bool open = ds && ds->Active();
    std::string t = info_text_;
    // Every occurrence of the tag is replaced. The search resumes at the start of the inserted
    // number, which holds no '[', so it cannot match again. For example, "[RecordIndex] de
    // [RecordCount]" at record 3 of 10 gives "3 de 10".
    auto put = [&t](std::string_view tag, int value) {
        for (std::size_t at = t.find(tag); at != std::string::npos; at = t.find(tag, at))
            t.replace(at, tag.size(), std::to_string(value));
    };
    put("[RecordIndex]", open ? ds->RecNo() : 0);
    put("[RecordCount]", open ? ds->RecordCount() : 0);
    return t;
}

int DBGrid::RowCount() const {
    const data::DataSet* ds = DataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

void DBGrid::CheckCell(int record, std::size_t column) const {
    // Records count from 1, so a missing or closed dataset (RowCount 0) rejects every record.
    // Passing this check therefore guarantees an open dataset to the callers below.
    if (record < 1 || record > RowCount())
        throw Error("Registro fora dos limites (" + std::to_string(record) + ") em " + Name() + ".");
    if (column >= columns_.size())
        throw Error("Índice de coluna fora dos limites (" + std::to_string(column) + ") em " + Name() + ".");
}

std::string DBGrid::CellText(int record, std::size_t column) const {
    CheckCell(record, column);
    return GridCell(*this, record, column).DisplayText();
}

CellStyle DBGrid::CellDrawStyle(int record, std::size_t column) const {
    CheckCell(record, column);
    CellStyle style;
    if (OnCustomDrawCell) OnCustomDrawCell(GridCell(*this, record, column), style);
    return style;
}

ButtonEditor* DBGrid::CellEditor(int record, std::size_t column) const {
    CheckCell(record, column);
    const GridColumn& c = columns_[column];
    // A per-cell handler replaces the column's fixed editor outright, and it may return nullptr to
    // show plain text.
    if (c.OnGetProperties) return c.OnGetProperties(GridCell(*this, record, column));
    return c.properties;
}

void DBGrid::CellDblClick(int record, std::size_t column) {
    CheckCell(record, column);
    // CheckCell has already required an open dataset, so DataSet() is not null here. The record
    // becomes current before the handlers, so they see it as the current row.
    DataSet()->SetRecNo(record);
    if (OnCellDblClick) OnCellDblClick(GridCell(*this, record, column));
    DblClick();
}

void DBGrid::CellButtonClick(int record, std::size_t column, int button) {
    ButtonEditor* editor = CellEditor(record, column);
    if (!editor)
        throw Error("A célula da coluna " + columns_[column].title + " do registro " + std::to_string(record) +
                    " não tem botão.");
    DataSet()->SetRecNo(record);
    editor->ButtonClick(button);
}

void DBGrid::TitleClick(std::size_t i) {
    if (i >= columns_.size())
        throw Error("Índice de coluna fora dos limites (" + std::to_string(i) + ") em " + Name() + ".");
    if (OnTitleClick) OnTitleClick(columns_[i]);
}

}  // namespace korva::ui
