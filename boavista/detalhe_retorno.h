#pragma once
// The modal screen of one return batch: its identity and files, its items
// (one a company of the clients file, in red when it matches no customer),
// and the three actions: import the two bureau files, open an item's report,
// and have the batch processed, or the processing undone, by the database.
// It works on the list form's MainTable, handed in by NovoRegistro,
// AlteraRegistro or ExcluiRegistro, and hands that batch row on to the
// dialogs it opens.
#include <memory>

#include "frame/forms/detail_grid.h"
#include "platform/ui/dbcontrols.h"

namespace korva {

class TF_RetornoBoaVistaDetalhe : public TCF_DetailGridXE {
public:
    explicit TF_RetornoBoaVistaDetalhe(ui::Component* owner);
    ~TF_RetornoBoaVistaDetalhe() override;

    ui::SpeedButton* SpB_ImportarArquivos;
    ui::SpeedButton* SpB_ProcessarRetorno;
    ui::Panel* Pnl_Cabecalho;
    ui::DBEdit* Edt_IdRetorno;
    ui::DBDateEdit* Edt_Data;
    ui::GroupBox* Grp_Arquivos;
    ui::DBEdit* Edt_NomeArquivoClientes;
    ui::DBEdit* Edt_NomeArquivoGerenciador;
    ui::SpeedButton* BtnDetalheGeranciamentoCarteira;
    ui::Panel* Grid_ImportacaoArquivoRetorno;
    ui::DBGrid* View_ImportacaoArquivoRetorno;
    ui::Label* Lbl_Legenda;
    ui::DataSource* DS_RetornoBoaVista;  // the batch row
    db::Query* Qr_ItemRetornoBoaVista;
    ui::DataSource* DS_ItemRetornoBoaVista;

    static constexpr const char* kProcessar = "&Processar Retorno";
    static constexpr const char* kDesfazer = "&Desfazer Processar";

    void FormShow();
    void Qr_ItemRetornoBoaVistaBeforeOpen();
    void Qr_ItemRetornoBoaVistaAfterScroll();
    void View_ImportacaoArquivoRetornoCustomDrawCell(const ui::GridCell& cell, ui::CellStyle& style);
    void View_ImportacaoArquivoRetornoDblClick();
    // Saves a batch row being inserted or edited and puts it back into edit.
    void CheckMainTableState();
    void AtualizaBotoesRetorno();
    void SpB_ImportarArquivosClick();
    void BtnDetalheGeranciamentoCarteiraClick();
    void SpB_ProcessarRetornoClick();
    void ProcessarArquivosRetorno();
    void B_SairClick();

private:
    db::Query& Lote();
    // After a dialog: the batch row read again, the items reopened (when
    // asked), the row back in edit.
    void Recarrega(bool itens = true);
    std::unique_ptr<db::Query> itens_;
};

}  // namespace korva
