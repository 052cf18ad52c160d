#pragma once
// The read-only window of what the bureau reported on one item: the item's
// identity and change dates, its report row on three pages and three of the
// report's repeating groups. The batch editor opens it for its current item.
#include <memory>
#include <vector>

#include "frame/forms/global_form.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

namespace korva {

class TF_ArquivoRetornoBoaVistaDetalhes : public TCF_Dialog_Form7 {
public:
    explicit TF_ArquivoRetornoBoaVistaDetalhes(ui::Component* owner);
    ~TF_ArquivoRetornoBoaVistaDetalhes() override;

    db::Query* Qr_ArquivoRetornoBoaVista;
    ui::DataSource* DS_ArquivoRetornoBoaVista;
    db::Query* Qr_Complementares_Informacoes;
    ui::DataSource* DS_Complementares_Informacoes;
    db::Query* Qr_Socios_Administradores;
    ui::DataSource* DS_Socios_Administradores;
    db::Query* Qr_Participacao_Outras_Empresas;
    ui::DataSource* DS_Participacao_Outras_Empresas;
    ui::Panel* Pnl_Cabecalho;
    ui::PageControl* PgC_DetalhesArquivos;
    ui::DBGrid* View_Complementares_Informacoes;
    ui::DBGrid* View_Socios_Administradores;
    ui::DBGrid* View_Participacao_Outras_Empresas;

    void FormShow();
    void Qr_ArquivoRetornoBoaVistaAfterOpen();
    // The label showing a column of the report (nullptr when none does).
    ui::DBLabel* Campo(const std::string& coluna) const;

private:
    std::vector<std::unique_ptr<db::Query>> queries_;
};

}  // namespace korva
