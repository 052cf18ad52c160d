#pragma once
// Data sources and data grids. A grid shows the rows of the dataset behind its
// data source through its columns; the headless model keeps the columns, the
// selected column and the grid's flags, and leaves the rows to the dataset.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/variant.h"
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
class GridCell;

// Colours as the host's platform codes them (0x00BBGGRR); clDefault leaves
// the grid's own.
using Color = std::uint32_t;
inline constexpr Color clBlack = 0x000000, clRed = 0x0000FF, clWhite = 0xFFFFFF, clDefault = 0x20000000;

// A button editor of an edit repository ("TcxEditRepositoryButtonItem"): a
// cell given it shows its buttons, and a click on one runs OnButtonClick with
// the button's index.
class ButtonEditor : public Component {
public:
    ButtonEditor(Component* owner, std::string name, std::string class_name = "TcxEditRepositoryButtonItem")
        : Component(owner, std::move(name), std::move(class_name)) {}
    // Captions of the buttons; one default button to begin with.
    std::vector<std::string> Buttons{"..."};
    std::function<void(int index)> OnButtonClick;
    // Raises korva::Error for an index that is no button.
    void ButtonClick(int index = 0);
};

struct GridColumn {
    std::string field_name;
    std::string title;  // the caption of the column's title
    bool visible = true;
    int band = -1;  // index in the grid's bands, -1 for none
    // The editor of every cell of the column (none: plain read-only text),
    // unless OnGetProperties chooses one cell by cell.
    ButtonEditor* properties = nullptr;
    std::function<ButtonEditor*(const GridCell& cell)> OnGetProperties;
};

// The look of one cell as a draw handler leaves it.
struct CellStyle {
    Color font_color = clDefault;
    Color color = clDefault;  // the background
};

// One cell of a grid as its handlers see it: its record (1-based position in
// the dataset), its column, and the values of its row, read without moving
// the dataset's current record.
class GridCell {
public:
    GridCell(const DBGrid& grid, int record, std::size_t column) : grid_(&grid), record_(record), column_(column) {}
    const DBGrid& Grid() const { return *grid_; }
    int Record() const { return record_; }
    std::size_t ColumnIndex() const { return column_; }
    const GridColumn& Column() const;
    // This cell's value and text, or those of another field of its row.
    data::Variant Value() const;
    data::Variant Value(std::string_view field_name) const;
    std::string DisplayText() const;
    std::string DisplayText(std::string_view field_name) const;

private:
    const DBGrid* grid_;
    int record_;
    std::size_t column_;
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

    // --- the rows as the user sees them ---
    // The info panel under the rows: its text template with "[RecordIndex]"
    // (the current record's position) and "[RecordCount]".
    bool InfoPanel() const { return info_panel_; }
    void SetInfoPanel(bool on, std::string text = "[RecordIndex] de [RecordCount]");
    // The panel's text now ("3 de 10"; "0 de 0" with no rows); empty when the
    // grid has no panel.
    std::string InfoText() const;
    // The dataset's rows (0 without an open dataset).
    int RowCount() const;
    // The text of a cell (the field's display text), its look after
    // OnCustomDrawCell, and its editor (nullptr: plain text). A record or
    // column outside the grid raises korva::Error.
    std::string CellText(int record, std::size_t column) const;
    CellStyle CellDrawStyle(int record, std::size_t column) const;
    ButtonEditor* CellEditor(int record, std::size_t column) const;

    // The user double-clicks a cell: its record becomes current, then
    // OnCellDblClick and OnDblClick run.
    void CellDblClick(int record, std::size_t column);
    // The user clicks a button of a cell: its record becomes current, then
    // the cell's editor runs the click. Raises korva::Error when the cell
    // shows no button.
    void CellButtonClick(int record, std::size_t column, int button = 0);

    std::function<void(const GridCell& cell, CellStyle& style)> OnCustomDrawCell;
    std::function<void(const GridCell& cell)> OnCellDblClick;

private:
    void CheckCell(int record, std::size_t column) const;
    bool info_panel_ = false;
    std::string info_text_;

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
