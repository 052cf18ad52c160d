#include "platform/ui/grids.h"

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"

namespace korva::ui {

data::DataSet* DBGrid::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

GridColumn& DBGrid::AddColumn(std::string field_name, std::string title, int band) {
    if (title.empty()) title = field_name;
    columns_.push_back(GridColumn{std::move(field_name), std::move(title), true, band});
    return columns_.back();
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

void DBGrid::TitleClick(std::size_t i) {
    if (i >= columns_.size())
        throw Error("Índice de coluna fora dos limites (" + std::to_string(i) + ") em " + Name() + ".");
    if (OnTitleClick) OnTitleClick(columns_[i]);
}

}  // namespace korva::ui
