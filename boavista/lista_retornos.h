#pragma once
// The credit bureau's entry screen: the return batches of a period, created,
// opened and deleted through the batch editor, and the stored copy of either
// bureau file opened with the program the system associates with it. The host
// reaches it through Ex_F_RetornoBoaVista; each call makes a form of its own,
// and the forms it opens are handed this form's MainTable, so two forms open
// at once never reach each other's batches.
#include <string>

#include "boavista/pasta_privada.h"
#include "frame/forms/entry_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"

namespace korva {

class TF_RetornoBoaVista : public TCF_EntryGridXE {
public:
    explicit TF_RetornoBoaVista(ui::Component* owner);
    ~TF_RetornoBoaVista() override;

    ui::Panel* PnlTop;
    ui::Label* LblPeriodo;
    ui::DateEdit* cxDataInicial;
    ui::DateEdit* cxDataFinal;
    ui::Panel* Grid_ArquivoRetorno;
    ui::DBGrid* View_ArquivoRetorno;
    ui::NonVisual* EdtRepository;
    ui::ButtonEditor* Btn_ArquivoCliente;
    ui::ButtonEditor* Btn_ArquivoGerenciador;

    // The names the stored copies are opened under.
    static constexpr const char* kLeituraClientes = "Arquivo Clientes - Leitura.txt";
    static constexpr const char* kLeituraGerenciador = "Arquivo Gerenciador Carteira - Leitura.txt";

    void FormShow();
    void FormClose(ui::CloseAction& Action);
    void btnLocalizaClick();
    void btnNovoClick();
    void btnAlteraClick();
    void btnExcluiClick();
    void MainTableBeforeOpen();
    void MainTableAfterInsert();
    // A batch goes with its items and their reports: run inside the delete's
    // transaction (the record editor's), before the row itself is deleted.
    void MainTableBeforeDelete();
    void View_ArquivoRetornoCellDblClick();
    void Btn_ArquivoClientePropertiesButtonClick();
    void Btn_ArquivoGerenciadorPropertiesButtonClick();

    // Where the stored copies are written (empty before the first).
    const std::string& PastaTemporaria() const { return pasta_.Caminho(); }

private:
    void AbreArquivo(const char* coluna, const char* nome);
    PastaPrivada pasta_;
};

// The factory Ex_F_RetornoBoaVista hands the frame's launcher: a list form of
// the library's application, stored in variable.
ui::Form* CriaRetornoBoaVista(TF_RetornoBoaVista*& variable);

}  // namespace korva
