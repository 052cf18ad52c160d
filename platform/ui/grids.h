#pragma once
// Data sources and data grids. A grid shows the rows of the dataset behind its
// data source through its columns; the headless model keeps the columns, the
// selected column and the grid's flags, and leaves the rows to the dataset.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace korva::data {
class DataSet;
}

namespace korva::ui {

class DataSource : public Component {
public:
    DataSource(Component* owner, std::string name, std::string class_name = "TDataSource")
        : Component(owner, std::move(name), std::move(class_name)) {}
    data::DataSet* DataSet() const { return dataset_; }
    void SetDataSet(data::DataSet* ds) { dataset_ = ds; }

private:
    data::DataSet* dataset_ = nullptr;  // not owned
};

class DBGrid;

struct GridColumn {
    std::string field_name;
    std::string title;  // the caption of the column's title
    bool visible = true;
    int band = -1;  // index in the grid's bands, -1 for none
};

// A data grid (class "TDBGrid"), or with its own class name a grid view of
// another kind (banded views pass "TcxGridDBBandedTableView").
class DBGrid : public WinControl {
public:
    DBGrid(Component* owner, std::string name, std::string class_name = "TDBGrid")
        : WinControl(owner, std::move(name), std::move(class_name)) {}

    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* ds) { source_ = ds; }
    // The dataset behind the data source, or nullptr.
    data::DataSet* DataSet() const;

    std::size_t ColumnCount() const { return columns_.size(); }
    GridColumn& Columns(std::size_t i) { return columns_.at(i); }
    const GridColumn& Columns(std::size_t i) const { return columns_.at(i); }
    GridColumn& AddColumn(std::string field_name, std::string title = {}, int band = -1);
    void ClearColumns();
    // One column a field of the dataset, in field order, as a grid without
    // columns of its own shows them once the dataset is open.
    void BuildColumnsFromFields();
    // Column of that field name (any ASCII case), or -1.
    int ColumnOf(std::string_view field_name) const;

    std::size_t BandCount() const { return bands_.size(); }
    const std::string& Bands(std::size_t i) const { return bands_.at(i); }
    int AddBand(std::string caption);

    // The selected column, from 0.
    int SelectedIndex() const { return selected_; }
    // An index outside the columns raises korva::Error.
    void SetSelectedIndex(int i);

    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool on) { read_only_ = on; }
    // Grid-view options: editing, inserting and deleting in the grid.
    bool AllowEditing() const { return editing_; }
    bool AllowInserting() const { return inserting_; }
    bool AllowDeleting() const { return deleting_; }
    void SetAllow(bool editing, bool inserting, bool deleting) {
        editing_ = editing, inserting_ = inserting, deleting_ = deleting;
    }

    Event OnDblClick;
    std::function<void(GridColumn& column)> OnTitleClick;
    void DblClick();
    // The user clicks the title of column i (raises korva::Error when absent).
    void TitleClick(std::size_t i);

private:
    DataSource* source_ = nullptr;
    std::vector<GridColumn> columns_;
    std::vector<std::string> bands_;
    int selected_ = 0;
    bool read_only_ = false;
    bool editing_ = true;
    bool inserting_ = true;
    bool deleting_ = true;
};

}  // namespace korva::ui
