#pragma once
// The modal dialog that brings one pair of bureau files into a return batch:
// the user picks the clients file and the portfolio-manager file of one date;
// both are read once and checked whole, and only then is the batch's earlier
// data replaced, the two readers run and both files' text stored on the batch
// row with the import stamps, all in one transaction: a failure anywhere
// leaves the batch as it was, shows the error and keeps the dialog open.
#include <string>

#include "boavista/importacao_retorno.h"
#include "frame/forms/global_form.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

namespace korva {

class TF_RetornoBoaVistaDetalheImportarArquivosRetorno : public TCF_Dialog_Form7 {
public:
    // lote: the batch row (the list form's MainTable), saved already.
    TF_RetornoBoaVistaDetalheImportarArquivosRetorno(ui::Component* owner, db::Query& lote);

    ui::Label* Lbl_ArquivoClientes;
    ui::Edit* Edt_ArquivoClientes;
    ui::Button* Btn_SelecionarArquivoCliente;
    ui::Label* Lbl_ArquivoGerenciadorCarteira;
    ui::Edit* Edt_ArquivoGerenciadorCarteira;
    ui::Button* Btn_SelecionarArquivoGerenciador;
    ui::OpenDialog* OpenDialog;

    void FormShow();
    void Btn_SelecionarArquivoClienteClick();
    void Btn_SelecionarArquivoGerenciadorClick();
    void B_OKClick();

    const std::string& Clientes() const { return ClientesFileName; }
    const std::string& Gerenciador() const { return GerenciadorFileName; }

private:
    void Seleciona(const char* filtro, ui::Edit* edit, std::string& path);
    double IdRetorno() const;
    db::Query& lote_;
    std::string ClientesFileName;
    std::string GerenciadorFileName;
};

// The date part of a bureau file's name: the 8 characters before ".txt" or
// ".wri" (exact case) of a name of at least 13 characters; else empty.
std::string DataDoNomeArquivo(const std::string& nome);
// True when the 8 characters are a date DDMMYYYY.
bool ValidaDataArquivo(const std::string& texto);
// The file name after the last "\" or "/".
std::string NomeSemPasta(const std::string& path);

// Stores both files' text (each line followed by CR LF, in the Windows ANSI
// code page, "?" for what it cannot hold), their paths, the count of items
// with a CNPJ and the import stamps on the batch row. Commits nothing; a
// database error raises "Erro ao executar a consulta SQL: ...", any other
// "Erro ao gravar dados: ...", a batch row that is gone included.
void GravaArquivosRetorno(const std::string& clientes_path, const std::string& gerenciador_path, double id_retorno,
                          const ArquivosRetornoBoaVista& arquivos);

}  // namespace korva
