/*
 * Implements the helpers declared in korva7.h. Each database function gets its connection from
 * Conexao, runs one statement on a local query and reads one field of the first row. A name
 * spliced into statement text must first pass IsSqlIdentifier, while a value is bound as a
 * parameter. GetSequence turns every failure into one message but keeps the reason and whether the
 * database itself was unavailable. RecordChanged, ReplaceAll and ValidaPeriodo never touch the
 * database.
 */
#include "frame/korva7.h"

#include <utility>

#include "frame/global_library.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

namespace korva {

namespace {

// Raises before any query is built when the library is not loaded or has already been freed, so no
// query is ever made on a null connection.
db::Connection* Conexao() {
    if (!Global_Library) throw Error("Biblioteca não conectada: a conexão com o banco de dados não existe.");
    return Global_Library->DBXConnection;
}

// The loop checks the first character again along with the rest. For example, "SEQ_1" passes,
// while "1SEQ", "" and a 129-character name fail.
bool IsIdentifierPart(std::string_view s) {
    if (s.empty() || s.size() > 128) return false;
    if (!((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
              c == '#'))
            return false;
    return true;
}

void Aviso(std::string_view texto, ui::DateEdit* foco) {
    ui::MessageDlg(texto, ui::DialogKind::Warning, ui::DialogButtons::Ok);
    if (foco) foco->SetFocus();
}

}  // namespace

bool IsSqlIdentifier(std::string_view s) {
    // Splits only at the first dot. "A.B.C" fails because its second part "B.C" holds a dot, which
    // is not a part character.
    const std::size_t dot = s.find('.');
    if (dot == std::string_view::npos) return IsIdentifierPart(s);
    return IsIdentifierPart(s.substr(0, dot)) && IsIdentifierPart(s.substr(dot + 1));
}

std::string GetUser() {
    db::Query q(Conexao());
    q.SQL().Add("select user \"USER\" from dual");
    q.Open();
    return q.FieldByName("USER").AsString();
}

data::Variant GetFieldValue(std::string_view Table, std::string_view Field, std::string_view KeyField,
                            std::string_view Condition, const data::Variant& Key) {
    // These three are spliced into the statement text, so each is checked before anything runs.
    // Key only ever travels as the bound parameter :1.
    for (std::string_view fragment : {Table, Field, KeyField})
        if (!IsSqlIdentifier(fragment))
            throw Error("GetFieldValue: identificador inválido \"" + std::string(fragment) + "\".");
    db::Query q(Conexao());
    q.SQL().Add("SELECT " + std::string(Field) + " FROM " + std::string(Table) + " WHERE " + std::string(KeyField) +
                " = :1");
    if (!Condition.empty()) q.SQL().Add("AND (" + std::string(Condition) + ")");
    q.ParamByName("1").SetValue(Key);
    q.Open();
    // With no matching row the result is a null variant; otherwise it is the first column as text.
    if (q.IsEmpty()) return data::Variant();
    q.First();
    return data::Variant(q.Fields()[0].AsString());
}

data::Variant GetEmpresa() {
    db::Query q(Conexao());
    q.SQL().Add("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
    q.Open();
    const data::Field& f = q.FieldByName("EMPRESA");
    return data::Variant(static_cast<int>(f.IsNull() ? 0 : f.AsInteger()));
}

double GetSequence(std::string_view Name) {
    // Trimming happens before the check, so "  SEQ " runs as SEQ and the message names the trimmed
    // form.
    const std::string name(utf8::Trim(Name));
    try {
        // Thrown inside the try so that an invalid name gets the same "não existe" message as a
        // missing sequence.
        if (!IsSqlIdentifier(name)) throw Error("identificador inválido");
        db::Query q(Conexao());
        q.SQL().Add("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception& e) {
        // The box keeps its text; the log gets the reason (a locked, read-only
        // or full database is no missing sequence), and a failure of the
        // database itself stays one, so that a caller that goes on past a
        // failing record stops at it.
        const std::string mensagem = "Sequence " + name + " não existe!";
        std::string motivo = "a sequência " + name + " não pôde ser lida: " + LogText(e);
        // Rethrows as DatabaseUnavailable with its code, so a caller catching that type still
        // stops here.
        if (const auto* banco = dynamic_cast<const DatabaseUnavailable*>(&e))
            throw DatabaseUnavailable(mensagem, std::move(motivo), banco->code());
        throw Error(mensagem, std::move(motivo));
    }
}

fmt::TDateTime GetSysDate() {
    db::Query q(Conexao());
    q.SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q.Open();
    const fmt::TDateTime data = q.FieldByName("Data").AsDateTime();
    q.Close();
    return data;
}

bool RecordChanged(const data::DataSet* Query) {
    if (!Query || !Query->Active()) return false;
    const data::DataSetState state = Query->State();
    // Outside Insert, an empty dataset has no current record. In Insert, a new record exists even
    // when the dataset is empty.
    if (state != data::DataSetState::Insert && Query->IsEmpty()) return false;
    for (const auto& field : Query->Fields()) {
        // Blobs count only through their modified flag. In any state other than Edit or Insert,
        // only a modified blob makes this true.
        if (data::IsBlobType(field->DataType())) {
            if (field->BlobModified()) return true;
        } else if (state == data::DataSetState::Edit) {
            if (field->NewValue().AsString() != field->OldValue().AsString()) return true;
        } else if (state == data::DataSetState::Insert) {
            if (!field->IsNull()) return true;
        }
    }
    return false;
}

std::string ReplaceAll(std::string_view S, std::string_view Old, std::string_view New) {
    if (Old.empty()) return std::string(S);
    std::string out;
    out.reserve(S.size());
    std::size_t from = 0;
    // The search resumes after the match, so replaced text is never searched again. For example,
    // ReplaceAll("aaa", "aa", "a") matches at 0 and resumes at 2, giving "aa".
    for (std::size_t p; (p = S.find(Old, from)) != std::string_view::npos; from = p + Old.size()) {
        out.append(S.substr(from, p - from));
        out.append(New);
    }
    out.append(S.substr(from));
    return out;
}

bool ValidaPeriodo(ui::DateEdit* StartEdit, ui::DateEdit* EndEdit, fmt::TDateTime StartDate,
                   fmt::TDateTime EndDate) {
    if (!(StartDate > 0)) {
        Aviso("ATENÇÃO: É necessário informar a data inicial.", StartEdit);
        return false;
    }
    if (!(EndDate > 0)) {
        Aviso("ATENÇÃO: É necessário informar a data final.", EndEdit);
        return false;
    }
    // Equal dates pass. For a reversed period the focus goes to the start edit.
    if (EndDate < StartDate) {
        Aviso("ATENÇÃO: A data final deve ser maior ou igual a data inicial.", StartEdit);
        return false;
    }
    return true;
}

}  // namespace korva
