/*
 * Implements the ui Driver by printing each message box, file dialog and modal form to a stream
 * and taking responses first from a queue of preset answers, then from the input stream. Message
 * and OpenFile consume at most one answer per request. ModalStep prints the visible form and then
 * parses one command line into a click, a value set, a grid action, a result or a close. PrintForm
 * records each visible bound control's text in shown_, keyed by name, and RecordNamed reads it to
 * resolve {NAME} selectors, so a selector sees the text last printed for that name. When answers
 * run out, each request takes its cancelling choice, so an unattended run terminates.
 */
#include "host/console_driver.h"

#include <cstdio>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"
#include "platform/ui/launcher.h"
#include "platform/ui/menus.h"

namespace korva::ui {

namespace {

const char* KindLabel(DialogKind k) {
    switch (k) {
        case DialogKind::Warning: return "advertência";
        case DialogKind::Error: return "erro";
        case DialogKind::Confirmation: return "confirmação";
        case DialogKind::Information: return "informação";
        case DialogKind::Plain: return "mensagem";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

const char* ButtonsLabel(DialogButtons b) {
    switch (b) {
        case DialogButtons::Ok: return "[OK]";
        case DialogButtons::YesNo: return "[Sim/Não]";
        case DialogButtons::YesNoCancel: return "[Sim/Não/Cancelar]";
    }
    return "";
}

// Input is trimmed and lower-cased first. Unrecognised text gives mrNone, which Offers rejects for
// every box, so Message asks again.
int ParseAnswer(std::string_view a) {
    const std::string s = utf8::LowerAscii(utf8::Trim(a));
    if (s == "ok" || s == "1") return mrOk;
    if (s == "yes" || s == "y" || s == "sim" || s == "s" || s == "6") return mrYes;
    if (s == "no" || s == "n" || s == "nao" || s == "não" || s == "7") return mrNo;
    if (s == "cancel" || s == "c" || s == "cancelar" || s == "2") return mrCancel;
    return mrNone;
}

// OK fits only an OK box, Yes and No fit both Yes/No kinds, and Cancel fits only Yes/No/Cancel.
// For example, "cancel" given to a Yes/No box is refused and asked again.
bool Offers(DialogButtons b, int r) {
    if (r == mrOk) return b == DialogButtons::Ok;
    if (r == mrYes || r == mrNo) return b != DialogButtons::Ok;
    return r == mrCancel && b == DialogButtons::YesNoCancel;
}

// Visible up to the form, and on the active page of every page control it
// stands on: what the user can see now.
bool Showing(const Control* c) {
    // Walks up to the root, where Parent is null. A TabSheet that is not its PageControl's active
    // page hides everything under it, even though each control reports itself Visible.
    for (const Control* p = c; p; p = p->Parent()) {
        if (!p->Visible()) return false;
        if (const auto* sheet = dynamic_cast<const TabSheet*>(p))
            if (const auto* pages = dynamic_cast<const PageControl*>(sheet->Parent()); pages && pages->ActivePage() != sheet)
                return false;
    }
    return true;
}

// Only clRed has a name; any other value prints as at least six hex digits, so 255 gives "cor
// 0000FF".
std::string ColourName(Color c) {
    if (c == clRed) return "vermelho";
    char buf[16];
    std::snprintf(buf, sizeof buf, "cor %06X", static_cast<unsigned>(c));
    return buf;
}

// The rows printed at most; the rest are counted.
constexpr int kRowsShown = 50;

// The header lists the visible columns. Rows 1 to min(RowCount, 50) follow, with '>' on the
// dataset's current record, and the count beyond 50 comes after them.
void PrintGrid(std::ostream& out, const DBGrid& grid) {
    std::vector<std::size_t> cols;
    for (std::size_t i = 0; i < grid.ColumnCount(); ++i)
        if (grid.Columns(i).visible) cols.push_back(i);
    out << "    colunas:";
    int band = -1;
    for (std::size_t k = 0; k < cols.size(); ++k) {
        const GridColumn& c = grid.Columns(cols[k]);
        // A band label is printed only when the band differs from the previous column's, so
        // neighbouring columns in one band share one label. A band of -1 or out of range prints no
        // label but still becomes the band to compare against.
        if (c.band != band && c.band >= 0 && static_cast<std::size_t>(c.band) < grid.BandCount())
            out << " [" << grid.Bands(static_cast<std::size_t>(c.band)) << "]";
        band = c.band;
        out << " " << c.title << (k + 1 < cols.size() ? " |" : "");
    }
    out << '\n';
    const data::DataSet* ds = grid.DataSet();
    // With no dataset, or an inactive one, current is 0, which no row number matches, so no row is
    // marked.
    const int current = ds && ds->Active() ? ds->RecNo() : 0;
    const int rows = grid.RowCount();
    for (int r = 1; r <= rows && r <= kRowsShown; ++r) {
        out << "    " << (r == current ? '>' : ' ') << ' ' << r << ':';
        Color colour = clDefault;
        for (std::size_t k = 0; k < cols.size(); ++k) {
            const std::size_t i = cols[k];
            out << ' ' << grid.CellText(r, i);
            if (ButtonEditor* e = grid.CellEditor(r, i); e && !e->Buttons.empty()) out << " [" << e->Buttons.front() << "]";
            if (k + 1 < cols.size()) out << " |";
            const Color f = grid.CellDrawStyle(r, i).font_color;
            // A later column overrides an earlier one, so the row reports the last non-default,
            // non-black font colour among its cells.
            if (f != clDefault && f != clBlack) colour = f;
        }
        if (colour != clDefault) out << "  (" << ColourName(colour) << ")";
        out << '\n';
    }
    // With 73 rows, 50 are printed and then "... 23 linhas a mais".
    if (rows > kRowsShown) out << "    ... " << rows - kRowsShown << " linhas a mais\n";
    if (grid.InfoPanel()) out << "    " << grid.InfoText() << '\n';
}

// Prints the form; the texts its bound controls show are kept in `shown`.
void PrintForm(std::ostream& out, const Form& form, std::map<std::string, std::string>& shown) {
    // Components are taken in ComponentList order. Those that are neither controls nor menu items,
    // hidden controls, and hidden or separator items are skipped.
    out << "[formulário] " << form.Caption() << " (" << form.Name() << ")\n";
    for (const Component* c : form.ComponentList()) {
        const auto* control = dynamic_cast<const Control*>(c);
        const auto* item = dynamic_cast<const MenuItem*>(c);
        if (!control && !item) continue;
        if (control && !Showing(control)) continue;
        if (item && (!item->Visible() || item->IsLine())) continue;
        out << "  " << c->ClassName() << ' ' << c->Name();
        // Here item is non-null whenever control is null, because the check above skipped
        // components that are neither.
        const std::string& text = control ? control->Caption() : item->Caption();
        if (!text.empty()) out << " \"" << text << '"';
        // A date of 0 is what "set NAME" with no value stores, and it prints as no date.
        if (auto* date = dynamic_cast<const DateEdit*>(c); date && date->Date() > 0) out << " " << fmt::DateToStr(date->Date());
        if (auto* group = dynamic_cast<const RadioGroup*>(c)) out << " item " << group->ItemIndex();
        if (auto* bound = dynamic_cast<const DataLink*>(c)) {
            std::string shows = bound->FieldText();
            out << " = " << shows;
            // A later form's control with the same name replaces the entry. A name that is no
            // longer printed keeps its old text.
            shown[c->Name()] = std::move(shows);
        }
        if (auto* pages = dynamic_cast<const PageControl*>(c)) out << " página " << pages->ActivePageIndex();
        if ((control && !control->Enabled()) || (item && !item->Enabled())) out << " (desabilitado)";
        out << '\n';
        if (auto* grid = dynamic_cast<const DBGrid*>(c)) PrintGrid(out, *grid);
    }
}

DBGrid* GridOf(Form& form, const std::string& name, std::ostream& out) {
    // Null both when no component has that name and when the component is not a DBGrid, and the
    // message is printed in both cases.
    auto* grid = dynamic_cast<DBGrid*>(form.FindComponent(name));
    if (!grid) out << "  grade não encontrada: " << name << '\n';
    return grid;
}

// A column by its field name or its title.
int ColumnNamed(const DBGrid& grid, const std::string& name) {
    // The field name is matched first. Only when that fails are the titles compared with SameText,
    // and the first match wins.
    const int i = grid.ColumnOf(name);
    if (i >= 0) return i;
    for (std::size_t k = 0; k < grid.ColumnCount(); ++k)
        if (utf8::SameText(grid.Columns(k).title, name)) return static_cast<int>(k);
    return -1;
}

// The record a script names: its number, or COLUMN=VALUE for the first row
// whose cell shows VALUE; a VALUE of {NAME} is the text a bound control NAME
// showed last, so a script finds the record it saved itself however many
// rows another user's work put before it. 0 when there is none.
int RecordNamed(const DBGrid& grid, const std::string& selector, const std::map<std::string, std::string>& shown) {
    const std::size_t eq = selector.find('=');
    // Without '=', the selector is a record number that must lie in 1..RowCount, otherwise the
    // result is 0.
    if (eq == std::string::npos) {
        const auto n = fmt::TryStrToInt(selector);
        return n && *n >= 1 && *n <= grid.RowCount() ? static_cast<int>(*n) : 0;
    }
    const int col = ColumnNamed(grid, selector.substr(0, eq));
    if (col < 0) return 0;
    std::string value = selector.substr(eq + 1);
    // The length check makes "{}" a literal value. A {NAME} missing from shown gives 0 rather than
    // a search for the literal braces.
    if (value.size() > 2 && value.front() == '{' && value.back() == '}') {
        const auto it = shown.find(value.substr(1, value.size() - 2));
        if (it == shown.end()) return 0;
        value = it->second;
    }
    // Cell text must match exactly, with no trimming. For "ID={Edt_Id}" with shown["Edt_Id"] =
    // "17", the first row whose ID cell shows "17" is chosen.
    for (int r = 1; r <= grid.RowCount(); ++r)
        if (grid.CellText(r, static_cast<std::size_t>(col)) == value) return r;
    return 0;
}

}  // namespace

// Only references are kept, so both streams must outlive the driver.
ConsoleDriver::ConsoleDriver(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

std::optional<std::string> ConsoleDriver::NextAnswer() {
    if (!answers_.empty()) {
        std::string a = std::move(answers_.front());
        answers_.pop_front();
        // A queued answer is echoed after the prompt, so the transcript reads as though it had
        // been typed.
        out_ << "> " << a << '\n';
        return a;
    }
    // The flush shows the prompt before getline blocks.
    out_ << "> " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) {
        out_ << '\n';
        return std::nullopt;
    }
    // Strips the CR of CRLF input. Queued answers are not stripped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int ConsoleDriver::Message(const MessageRequest& box) {
    // Errors are counted and warnings recorded before anything is printed, whatever the answer
    // turns out to be.
    if (box.kind == DialogKind::Error) ++errors_;
    if (box.kind == DialogKind::Warning) warnings_.push_back(box.text);
    out_ << "[" << KindLabel(box.kind) << "] " << box.caption << '\n';
    for (std::size_t start = 0;;) {
        const std::size_t end = box.text.find_first_of("\r\n", start);
        out_ << "  " << box.text.substr(start, end == std::string::npos ? end : end - start) << '\n';
        if (end == std::string::npos) break;
        // CR, LF and CRLF each end one line, so "a\r\nb" prints two lines and "a\n\nb" prints an
        // empty one between them.
        start = end + (box.text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    out_ << "  " << ButtonsLabel(box.buttons) << '\n';
    // Under the box, not in it: the box keeps the text the host knows.
    if (!box.cause.empty()) out_ << "  causa: " << box.cause << '\n';
    // An OK box returns without consuming an answer, so a script must not supply one for it.
    if (box.buttons == DialogButtons::Ok) return mrOk;
    for (;;) {
        const std::optional<std::string> a = NextAnswer();
        if (!a) {
            // OK boxes returned above, so only the two Yes/No kinds reach this point: No for
            // Yes/No, Cancel for Yes/No/Cancel.
            const int safest = box.buttons == DialogButtons::YesNo ? mrNo : mrCancel;
            out_ << "  (sem resposta: " << (safest == mrNo ? "Não" : "Cancelar") << ")\n";
            return safest;
        }
        const int r = ParseAnswer(*a);
        if (Offers(box.buttons, r)) return r;
        out_ << "  resposta não reconhecida: " << *a << '\n';
    }
}

std::optional<std::string> ConsoleDriver::OpenFile(const OpenFileRequest& dialog) {
    out_ << "[abrir arquivo] " << dialog.title << '\n';
    for (const FileFilter& f : dialog.filters) out_ << "  " << f.description << " " << f.pattern << '\n';
    const std::optional<std::string> a = NextAnswer();
    // A missing answer and a blank answer both cancel. The returned path is trimmed, so leading or
    // trailing spaces in a path are lost.
    if (!a || utf8::Trim(*a).empty()) {
        out_ << "  (cancelado)\n";
        return std::nullopt;
    }
    return std::string(utf8::Trim(*a));
}

void ConsoleDriver::ShellOpen(const std::string& operation, const std::string& path) {
    out_ << "[" << operation << "] " << path << '\n';
    // launch_ starts false, so by default the request is only reported.
    if (launch_) Launch({"xdg-open", path});
}

void ConsoleDriver::FormShown(Form& form, bool modal) {
    // Modal forms are not announced here, because ModalStep prints them at every step.
    if (!modal) out_ << "[formulário aberto] " << form.Caption() << " (" << form.Name() << ")\n";
}

// Each call consumes one answer. A missing answer closes the form with mrCancel.
void ConsoleDriver::ModalStep(Form& form) {
    PrintForm(out_, form, shown_);
    const std::optional<std::string> a = NextAnswer();
    if (!a) {
        out_ << "  (sem resposta: Cancelar)\n";
        form.SetModalResult(mrCancel);
        return;
    }
    const std::string line(utf8::Trim(*a));
    const std::size_t sp = line.find(' ');
    // Only the verb is lower-cased. Component names keep their case as given.
    const std::string verb = utf8::LowerAscii(line.substr(0, sp));
    const std::string rest = sp == std::string::npos ? std::string() : std::string(utf8::Trim(line.substr(sp + 1)));
    if (verb == "close") {
        form.Close();
    } else if (verb == "result") {
        const auto r = fmt::TryStrToInt(rest);
        // Zero, negative and non-numeric values are refused, and the form stays open.
        if (r && *r > 0) form.SetModalResult(static_cast<int>(*r));
        else out_ << "  resultado inválido: " << rest << '\n';
    } else if (verb == "click") {
        Component* c = form.FindComponent(rest);
        if (auto* control = dynamic_cast<Control*>(c)) control->Click();
        else if (auto* item = dynamic_cast<MenuItem*>(c)) item->Click();
        else out_ << "  componente não encontrado: " << rest << '\n';
    } else if (verb == "set") {
        const std::size_t sp2 = rest.find(' ');
        const std::string name = rest.substr(0, sp2);
        const std::string value = sp2 == std::string::npos ? std::string() : rest.substr(sp2 + 1);
        Component* c = form.FindComponent(name);
        // The typed kinds are tried before the generic Control, so a component that is both gets
        // its typed setter rather than SetText.
        if (auto* date = dynamic_cast<DateEdit*>(c)) {
            date->SetDate(value.empty() ? 0 : fmt::StrToDate(value));
        } else if (auto* group = dynamic_cast<RadioGroup*>(c)) {
            group->SetItemIndex(static_cast<int>(fmt::StrToInt(value)));
        } else if (auto* combo = dynamic_cast<ComboBox*>(c)) {
            combo->SetItemIndex(combo->IndexOf(value));
        } else if (auto* pages = dynamic_cast<PageControl*>(c)) {
            pages->SetActivePageIndex(static_cast<int>(fmt::StrToInt(value)));
        } else if (auto* control = dynamic_cast<Control*>(c)) {
            control->SetText(value);
        } else {
            out_ << "  componente não encontrado: " << name << '\n';
        }
    } else if (verb == "row" || verb == "dblclick" || verb == "button") {
        // GRID RECORD [COLUMN]: the record of a grid made current, double-clicked
        // (in its selected column) or the button of its cell in COLUMN clicked.
        std::istringstream args(rest);
        std::string name, selector, column;
        args >> name >> selector;
        // The grid name and selector are single words, so a selector cannot contain spaces. The
        // column is the rest of the line and may contain them, as in "button View_ArquivoRetorno
        // ID_RETORNO_BOA_VISTA={Edt_IdRetorno} ARQUIVO_NOME_CLIENTES".
        std::getline(args >> std::ws, column);
        DBGrid* grid = GridOf(form, name, out_);
        if (!grid) return;
        const int record = RecordNamed(*grid, selector, shown_);
        if (record == 0) {
            out_ << "  registro inválido: " << selector << '\n';
        } else if (verb == "row") {
            grid->DataSet()->SetRecNo(record);
        } else if (verb == "dblclick") {
            // Uses the grid's selected column. Any COLUMN word given is ignored here.
            grid->CellDblClick(record, static_cast<std::size_t>(grid->SelectedIndex()));
        } else if (const int col = ColumnNamed(*grid, column); col < 0) {
            out_ << "  coluna não encontrada: " << column << '\n';
        } else {
            grid->CellButtonClick(record, static_cast<std::size_t>(col));
        }
    } else {
        // The form stays open, and the next step reads another line.
        out_ << "  comando não reconhecido (click NOME, set NOME VALOR, row GRADE N, dblclick GRADE N, "
                "button GRADE N COLUNA, result N, close; N também COLUNA=VALOR): "
             << line << '\n';
    }
}

}  // namespace korva::ui
