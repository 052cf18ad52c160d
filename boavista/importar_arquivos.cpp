/*
 * Runs the dialog that picks a clients file and a portfolio-manager file, checks that both names
 * carry the same valid date, and imports them into the batch whose row lote_ holds. Seleciona
 * fills ClientesFileName and GerenciadorFileName with full paths while the edits show only the
 * names; the date checks read the edits and the reading uses the paths. B_OKClick reads and checks
 * both files first, then in one EmTransacaoBoaVista call replaces the batch's data and stamps its
 * row through GravaArquivosRetorno.
 */
#include "boavista/importar_arquivos.h"

#include <filesystem>

#include "boavista/conexao.h"
#include "boavista/conversoes.h"
#include "platform/base/cp1252.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva {

namespace {

constexpr const char* kFiltroClientes = "Arquivo Clientes (*.wri)|*.wri";
constexpr const char* kFiltroGerenciador = "Arquivo Gerenciador Carteira (*.txt)|*.txt";

void Aviso(const std::string& text) { ui::MessageDlg(text, ui::DialogKind::Warning, ui::DialogButtons::Ok); }
void Erro(const std::string& text) { ui::MessageDlg(text, ui::DialogKind::Error, ui::DialogButtons::Ok); }

// The lines as the reader decoded them, each ending in CR LF, as the batch
// row keeps the file: in the Windows ANSI code page ("?" for the rest).
std::string TextoArmazenado(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    // Encoding to the code page and back leaves valid UTF-8 for the CLOB bind while keeping only
    // characters the code page holds, so the list form's FromUtf8 can turn it back into code-page
    // bytes; for example "ção" survives, and a character outside the page is stored as "?".
    return cp1252::ToUtf8(cp1252::FromUtf8(text));
}

}  // namespace

std::string NomeSemPasta(const std::string& path) {
    // Either separator counts: "C:\dados/CLI.wri" gives "CLI.wri", and a path without one comes
    // back whole.
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string DataDoNomeArquivo(const std::string& nome) {
    // Counts and copies in characters, not bytes, with positions from 1: for "CLI01022024.wri" (15
    // characters) the extension is Copy(12, 4) = ".wri" and the date is Copy(4, 8) = "01022024".
    // The 13-character minimum is one character, the eight date characters and the four of the
    // extension.
    const std::size_t n = utf8::Length(nome);
    if (n < 13) return {};
    const std::string_view ext = utf8::Copy(nome, static_cast<long long>(n) - 3, 4);
    if (ext != ".txt" && ext != ".wri") return {};
    return std::string(utf8::Copy(nome, static_cast<long long>(n) - 11, 8));
}

bool ValidaDataArquivo(const std::string& texto) {
    // The length test also rejects the empty string that DataDoNomeArquivo returns for a name
    // outside the pattern.
    if (utf8::Length(texto) != 8) return false;
    return fmt::TryStrToDate(boavista::TextoData(texto)).has_value();
}

void GravaArquivosRetorno(const std::string& clientes_path, const std::string& gerenciador_path, double id_retorno,
                          const ArquivosRetornoBoaVista& arquivos) {
    try {
        db::Query q(&ConexaoBoaVista());
        q.SQL().Add("BEGIN");
        q.SQL().Add("  UPDATE KORVA_FIN.RETORNO_BOA_VISTA");
        q.SQL().Add("     SET NOME_ARQUIVO_CLIENTES = :NOME_ARQUIVO_CLIENTES,");
        q.SQL().Add("         NOME_ARQUIVO_GERENCIADOR = :NOME_ARQUIVO_GERENCIADOR,");
        q.SQL().Add("         ARQUIVO_CLIENTES = :ARQUIVO_CLIENTES,");
        q.SQL().Add("         ARQUIVO_GERENCIADOR = :ARQUIVO_GERENCIADOR,");
        // Counted inside the import's transaction, so it sees the items just inserted; items
        // without a CNPJ are left out.
        q.SQL().Add("         QUANTIDADE_CLIENTES = (SELECT COUNT(*) FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA I");
        q.SQL().Add("                                 WHERE I.ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA");
        q.SQL().Add("                                   AND I.CNPJ IS NOT NULL),");
        q.SQL().Add("         USUARIO_IMPORTACAO = USER,");
        q.SQL().Add("         DATA_IMPORTACAO = SYSDATE");
        q.SQL().Add("   WHERE ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA;");
        q.SQL().Add("END;");
        // The full chosen paths are stored; the list form cuts them down to the bare name for
        // display.
        q.ParamByName("NOME_ARQUIVO_CLIENTES").SetAsString(clientes_path);
        q.ParamByName("NOME_ARQUIVO_GERENCIADOR").SetAsString(gerenciador_path);
        q.ParamByName("ARQUIVO_CLIENTES").SetAsClob(TextoArmazenado(arquivos.clientes));
        q.ParamByName("ARQUIVO_GERENCIADOR").SetAsClob(TextoArmazenado(arquivos.gerenciador));
        q.ParamByName("ID_RETORNO_BOA_VISTA").SetAsFloat(id_retorno);
        q.ExecSQL();
        // No updated row means no batch row with this id; the Error thrown here is caught below
        // and rewrapped with the storage prefix.
        if (q.RowsAffected() == 0)
            throw Error("o retorno Boa Vista " + fmt::FloatToStr(id_retorno) + " não foi encontrado");
    } catch (const DatabaseUnavailable& e) {
        // Still a failure of the database, for whoever reports it.
        throw DatabaseUnavailable(std::string("Erro ao executar a consulta SQL: ") + e.what(), e.code());
    } catch (const DatabaseError& e) {
        // Each handler rethrows the kind it caught with a prefix, so callers can still tell a
        // database failure from any other.
        throw DatabaseError(std::string("Erro ao executar a consulta SQL: ") + e.what());
    } catch (const Error& e) {
        throw Error(std::string("Erro ao gravar dados: ") + e.what());
    }
}

TF_RetornoBoaVistaDetalheImportarArquivosRetorno::TF_RetornoBoaVistaDetalheImportarArquivosRetorno(
    ui::Component* owner, db::Query& lote)
    : TCF_Dialog_Form7(owner, "F_RetornoBoaVistaDetalheImportarArquivosRetorno",
                       "TF_RetornoBoaVistaDetalheImportarArquivosRetorno"),
      lote_(lote) {
    SetCaption("Importar Arquivos Retorno");
    Lbl_ArquivoClientes = Add<ui::Label>("Lbl_ArquivoClientes");
    Lbl_ArquivoClientes->SetCaption("Arquivo Clientes");
    Edt_ArquivoClientes = Add<ui::Edit>("Edt_ArquivoClientes");
    Edt_ArquivoClientes->SetReadOnly(true);
    Btn_SelecionarArquivoCliente = Add<ui::Button>("Btn_SelecionarArquivoCliente", "TcxButton");
    Btn_SelecionarArquivoCliente->SetHint("Anexar Arquivo Clientes");
    Btn_SelecionarArquivoCliente->OnClick = [this] { Btn_SelecionarArquivoClienteClick(); };
    Lbl_ArquivoGerenciadorCarteira = Add<ui::Label>("Lbl_ArquivoGerenciadorCarteira");
    Lbl_ArquivoGerenciadorCarteira->SetCaption("Arquivo Gerenciador Carteira");
    Edt_ArquivoGerenciadorCarteira = Add<ui::Edit>("Edt_ArquivoGerenciadorCarteira");
    Edt_ArquivoGerenciadorCarteira->SetReadOnly(true);
    Btn_SelecionarArquivoGerenciador = Add<ui::Button>("Btn_SelecionarArquivoGerenciador", "TcxButton");
    Btn_SelecionarArquivoGerenciador->SetHint("Anexar Arquivo Gerenciador Carteira");
    Btn_SelecionarArquivoGerenciador->OnClick = [this] { Btn_SelecionarArquivoGerenciadorClick(); };
    OpenDialog = Add<ui::OpenDialog>("OpenDialog");
    B_OK->OnClick = [this] { B_OKClick(); };
    OnShow = [this] { FormShow(); };
}

double TF_RetornoBoaVistaDetalheImportarArquivosRetorno::IdRetorno() const {
    // Read from the current row of the list form's table, once per click, before the transaction
    // starts.
    return lote_.FieldByName("ID_RETORNO_BOA_VISTA").AsFloat();
}

void TF_RetornoBoaVistaDetalheImportarArquivosRetorno::FormShow() {
    // Clears the paths each time the dialog is shown, so a file picked in an earlier showing is
    // never read.
    ClientesFileName.clear();
    GerenciadorFileName.clear();
}

void TF_RetornoBoaVistaDetalheImportarArquivosRetorno::Seleciona(const char* filtro, ui::Edit* edit,
                                                                 std::string& path) {
    OpenDialog->SetFilter(filtro);
    if (!OpenDialog->Execute()) return;
    const std::string escolhido = OpenDialog->FileName();
    std::error_code ec;
    // The error_code overload makes a missing or unreachable path return false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(escolhido, ec)) {
        Erro("O arquivo não foi encontrado!");
        return;
    }
    // The edit shows the bare name, from which the date is taken; path keeps the full path that is
    // read.
    edit->SetText(NomeSemPasta(escolhido));
    path = escolhido;
}

void TF_RetornoBoaVistaDetalheImportarArquivosRetorno::Btn_SelecionarArquivoClienteClick() {
    Seleciona(kFiltroClientes, Edt_ArquivoClientes, ClientesFileName);
}

void TF_RetornoBoaVistaDetalheImportarArquivosRetorno::Btn_SelecionarArquivoGerenciadorClick() {
    Seleciona(kFiltroGerenciador, Edt_ArquivoGerenciadorCarteira, GerenciadorFileName);
}

void TF_RetornoBoaVistaDetalheImportarArquivosRetorno::B_OKClick() {
    if (Edt_ArquivoClientes->Text().empty() || Edt_ArquivoGerenciadorCarteira->Text().empty()) {
        Aviso("Para continuar é necessário selecionar os dois arquivos: \"Arquivo Clientes\" e \"Arquivo Gerenciador "
              "Carteira\"!");
        return;
    }
    const double id = IdRetorno();
    // The question is put only when the batch already has items; any answer but Yes ends the click
    // with nothing changed.
    if (QuantidadeItensRetorno(id) &&
        ui::MessageDlg("Deseja importar os arquivos novamente e sobrepor as informações atuais?",
                       ui::DialogKind::Confirmation, ui::DialogButtons::YesNo) != ui::mrYes)
        return;
    const std::string data_clientes = DataDoNomeArquivo(Edt_ArquivoClientes->Text());
    if (!ValidaDataArquivo(data_clientes)) {
        Erro("Nome do Arquivo de Clientes fora do padrão. Não foi possível identificar a data ao qual ele pertence.!");
        return;
    }
    const std::string data_gerenciador = DataDoNomeArquivo(Edt_ArquivoGerenciadorCarteira->Text());
    if (!ValidaDataArquivo(data_gerenciador)) {
        Erro("Nome do Arquivo de Gerenciador Carteira fora do padrão. Não foi possível identificar a data ao qual ele "
             "pertence.!");
        return;
    }
    // The two dates are compared as their formatted text, which is also what the message shows.
    const std::string dc = boavista::TextoData(data_clientes), dg = boavista::TextoData(data_gerenciador);
    if (dc != dg) {
        Erro("Os arquivos selecionados não possuem a mesma data.\r\nArquivo de Clientes: " + dc +
             "\r\nArquivo de Gerenciador de Carteira: " + dg +
             "\r\nPara continuar, é necessário selecionar os dois arquivos com a mesma data!");
        return;
    }
    // Both files read once and checked whole (a layout error is shown and
    // ends the click) before anything of the batch is touched.
    const ArquivosRetornoBoaVista arquivos = PreparaArquivosRetorno(ClientesFileName, GerenciadorFileName);

    // The batch's old data goes, the new comes and is stamped, or none of it.
    EmTransacaoBoaVista([&] {
        ImportaArquivosRetorno(arquivos, id);
        GravaArquivosRetorno(ClientesFileName, GerenciadorFileName, id, arquivos);
    });
    TCF_Dialog_Form7::B_OKClick();
    // Cleared only after a successful import, so a failure leaves both choices in place for
    // another try.
    ClientesFileName.clear();
    GerenciadorFileName.clear();
}

}  // namespace korva
