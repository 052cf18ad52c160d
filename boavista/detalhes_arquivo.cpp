/*
 * Shows one item's bureau report, read-only: a header panel and three pages of captioned labels,
 * plus three grids of repeating groups. The field tables below drive both the SELECT built by
 * RelatorioSql and the labels built in the constructor, and each label binds to its column by
 * name. The caller binds DS_ArquivoRetornoBoaVista, sets the item id parameter and opens
 * Qr_ArquivoRetornoBoaVista; its AfterOpen then opens the three child queries with the same id and
 * sets the money formats. queries_ owns the queries, which reach the controls only through the
 * four data sources that the destructor unbinds.
 */
#include "boavista/detalhes_arquivo.h"

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "boavista/conexao.h"

namespace korva {

namespace {

// One caption and column pair of the report; an entry with grupo starts a new group box that holds
// it and the entries after it, up to the next entry with grupo.
struct CampoRelatorio {
    const char* grupo;  // starts a group when not null
    const char* legenda;
    const char* coluna;
};

// First page, in three groups; each coluna is a column of the report table G, selected by
// RelatorioSql and bound to a label in the constructor.
constexpr CampoRelatorio kPendencias[] = {
    {"Títulos Vencidos e Não Pagos", "Quantidade", "TITULO_VENCIDOS_QUANTIDADE"},
    {nullptr, "Moeda", "TITULO_VENCIDO_MOEDA"},
    {nullptr, "Valor total", "TITULO_VENCIDO_VALOR_TOTAL"},
    {nullptr, "Número total de credores", "TITULO_VENCIDO_CREDORES"},
    {nullptr, "Data do primeiro título", "TITULO_VENCIDO_DATA_PRIMEIRO"},
    {nullptr, "Valor do primeiro título", "TITULO_VENCIDO_VALOR_PRIMEIRO"},
    {nullptr, "Data do maior título vencido e não pago", "TITULO_VENCIDO_DATA_MAIOR"},
    {nullptr, "Valor do maior título vencido e não pago", "TITULO_VENCIDO_VALOR_MAIOR"},
    {"Protestos", "Quantidade de protestos acumulados", "PROTESTO_QUANTIDADE"},
    {nullptr, "Moeda dos protestos", "PROTESTO_MOEDA"},
    {nullptr, "Valor total de protestos acumulados", "PROTESTO_VALOR_TOTAL"},
    {nullptr, "Data do primeiro protesto", "PROTESTO_DATA_PRIMEIRO"},
    {nullptr, "Valor do primeiro protesto", "PROTESTO_VALOR_PRIMEIRO"},
    {nullptr, "Data do maior protesto", "PROTESTO_DATA_MAIOR"},
    {nullptr, "Valor do maior protesto", "PROTESTO_VALOR_MAIOR"},
    {"Cheques sem Fundo", "Data da última atualização", "CHEQUE_SEM_FUNDO_DATA"},
    {nullptr, "Quantidade de cheques sem fundo", "CHEQUE_SEM_FUNDO_QUANTIDADE"},
    {nullptr, "Data do último cheque sem fundo", "CHEQUE_SEM_FUNDO_ULTIMA_DATA"},
    {nullptr, "Banco do último cheque sem fundo", "CHEQUE_SEM_FUNDO_BANCO"},
    {nullptr, "Agencia do último cheque sem fundo", "CHEQUE_SEM_FUNDO_AGENCIA"},
};

// Second page, in four groups, all of them G columns.
constexpr CampoRelatorio kFalencias[] = {
    {"Pedido de Falência", "Quantidade de pedidos de falência", "FALENCIA_QUANTIDADE"},
    {nullptr, "Data do último pedido de falência", "FALENCIA_DATA_ULTIMO_PEDIDO"},
    {nullptr, "Cidade do último pedido de falência", "FALENCIA_CIDADE_ULTIMO_PEDIDO"},
    {nullptr, "Cidade do último pedido de falência junto à Receita Federal", "FALENCIA_CODIGO_CIDADE_PEDIDO"},
    {nullptr, "Estado do último pedido de falência", "FALENCIA_ESTADO_ULTIMO_PEDIDO"},
    {"Ações Judiciais", "Quantidade de ações executivas", "ACAO_EXECUTIVA_QUANTIDADE"},
    {nullptr, "Data da última ação executiva", "ACAO_EXECUTIVA_DATA_ULTIMA"},
    {nullptr, "Quantidade de ações de despejo", "ACAO_ESPEJO_QUANTIDADE"},
    {nullptr, "Data da última ação de despejo", "ACAO_ESPEJO_DATA_ULTIMA"},
    {nullptr, "Qtde ações executivas Faz. Municipal", "ACOES_EXEC_MUNICIPAL_QTDE"},
    {nullptr, "Data última ação executiva Faz. Municipal", "ACOES_EXEC_MUNICIPAL_DATA"},
    {nullptr, "Qtde ações executivas Faz. Estadual", "ACOES_EXEC_ESTADUAL_QTDE"},
    {nullptr, "Data última ação executiva Faz. Estadual", "ACOES_EXEC_ESTADUAL_DATA"},
    {nullptr, "Qtde ações executivas Faz. Federal", "ACOES_EXEC_FEDERAL_QUANTIDADE"},
    {nullptr, "Data última ação executiva Faz. Federal", "ACOES_EXEC_FEDERAL_DATA"},
    {"Falência Decretada", "Data da falência decretada", "FALENCIA_DECRETADA_DATA"},
    {nullptr, "Cidade da falência decretada junto à Receita Federal", "FALENCIA_DECRETADA_CIDADE"},
    {nullptr, "Estado da falência decretada", "FALENCIA_DECRETADA_ESTADO"},
    {nullptr, "Vara da falência decretada", "FALENCIA_DECRETADA_VARA"},
    {"Liquidação Extra Judicial e Concordatas", "Data Liquidação Extra Judicial", "LIQUIDACAO_EXTRAJUD_DATA"},
    {nullptr, "Data do pedido de concordata", "PEDIDO_CONCORDATA_DATA"},
    {nullptr, "Estado do pedido de concordata", "PEDIDO_CONCORDATA_ESTADO"},
    {nullptr, "Data da concordara deferida", "CONCORDATA_DEFERIDA_DATA"},
    {nullptr, "Estado da concordara deferida", "CONCORDATA_DEFERIDA_ESTADO"},
    {nullptr, "Data da concordata suspensiva", "CONCORDATA_SUSP_DATA"},
    {nullptr, "Estado da concordata suspensiva", "CONCORDATA_SUSP_ESTADO"},
};

// Third page's address fields, all in one group.
constexpr CampoRelatorio kEndereco[] = {
    {"Endereço", "Tipo", "CONSULTADO_TIPO_ENDERECO"},
    {nullptr, "Logradouro", "CONSULTADO_LOGRADOURO"},
    {nullptr, "Número", "CONSULTADO_NUMERO_LOGRADOURO"},
    {nullptr, "Complemento", "CONSULTADO_COMPLEMENTO"},
    {nullptr, "CEP", "CONSULTADO_CEP"},
    {nullptr, "Cidade", "CONSULTADO_CIDADE"},
    {nullptr, "UF", "CONSULTADO_ESTADO"},
};

// No entry has a group, so these labels sit directly in the header panel; their columns come from
// the I. list and the CLIENTE expression in RelatorioSql, not from G.
constexpr CampoRelatorio kCabecalho[] = {
    {nullptr, "Cliente", "CLIENTE"},
    {nullptr, "Cód. Interno", "CODIGO_INTERNO"},
    {nullptr, "Carteira", "CARTEIRA"},
    {nullptr, "Rating", "ALTERACAO_RATING"},
    {nullptr, "Restrição", "ALTERACAO_RESTRICAO"},
    {nullptr, "Cadastral", "ALTERACAO_CADASTRAL"},
};

// The report's court and address columns the screen does not show, read all
// the same.
constexpr const char* kOutrasColunas[] = {
    "FALENCIA_VARA_ULTIMO_PEDIDO",   "FALENCIA_DECRETADA_COD_CIDADE", "ACAO_EXECUTIVA_CIDADE_ULTIMA",
    "ACAO_EXECUTIVA_COD_CIDADE",     "ACAO_EXECUTIVA_ESTADO_ULTIMA",  "ACAO_EXECUTIVA_VARA_ULTIMA",
    "ACAO_ESPEJO_CIDADE_ULTIMA",     "ACAO_ESPEJO_COD_CIDADE_ULTIMA", "ACAO_ESPEJO_ESTADO_ULTIMA",
    "ACAO_ESPEJO_VARA_ULTIMA",       "LIQUIDACAO_EXTRAJUD_CIDADE",    "LIQUIDACAO_EXTRAJUD_COD_CIDADE",
    "LIQUIDACAO_EXTRAJUD_ESTADO",    "LIQUIDACAO_EXTRAJUD_VARA",      "PEDIDO_CONCORDATA_CIDADE",
    "PEDIDO_CONCORDATA_COD_CIDADE",  "PEDIDO_CONCORDATA_VARA",        "CONCORDATA_DEFERIDA_CIDADE",
    "CONCORDATA_DEFERIDA_COD_CIDADE", "CONCORDATA_DEFERIDA_VARA",     "CONCORDATA_SUSP_CIDADE",
    "CONCORDATA_SUSP_CODIGO_CIDADE", "CONCORDATA_SUSP_VARA",          "ACOES_EXEC_MUNICIPAL_CIDADE",
    "ACOES_EXEC_MUNICIP_COD_CIDADE", "ACOES_EXEC_MUNICIPAL_ESTADO",   "ACOES_EXEC_MUNICIPAL_VARA",
    "ACOES_EXEC_ESTADUAL_CIDADE",    "ACOES_EXEC_ESTADUAL_COD_CIDADE", "ACOES_EXEC_ESTADUAL_ESTADO",
    "ACOES_EXEC_ESTADUAL_VARA",      "ACOES_EXEC_FEDERAL_CIDADE",     "ACOES_EXEC_FEDERAL_COD_CIDADE",
    "ACOES_EXEC_FEDERAL_ESTADO",     "ACOES_EXEC_FEDERAL_VARA",       "CONSULTADO_CODIGO_CIDADE",
};

// Money columns, given the ',0.00' display format after each open of the report; each of them also
// appears in kPendencias.
constexpr const char* kValores[] = {"TITULO_VENCIDO_VALOR_TOTAL", "TITULO_VENCIDO_VALOR_PRIMEIRO",
                                    "TITULO_VENCIDO_VALOR_MAIOR", "PROTESTO_VALOR_TOTAL",
                                    "PROTESTO_VALOR_PRIMEIRO",    "PROTESTO_VALOR_MAIOR"};

// Maps the stored code to a name: '1' to Real, '3' to Cruzeiro Real, '5' to Dólar and any other
// value to NULL. The column's name is kept as the alias, so the label bound to it still finds it.
std::string Moeda(const char* coluna) {
    return std::string("DECODE(G.") + coluna + ", '1', 'Real', '3', 'Cruzeiro Real', '5', 'Dólar', NULL) " + coluna;
}

std::string RelatorioSql() {
    std::string cols;
    // Separates the columns: the first gets only indentation, each later one gets a comma and a
    // new line first.
    auto add = [&cols](const std::string& c) {
        cols += cols.empty() ? "       " : ",\n       ";
        cols += c;
    };
    // Item columns for the header and the ids; ID_ITEM_RETORNO_BOA_VISTA is the value AfterOpen
    // passes on to the child queries.
    for (const char* c : {"ID_ITEM_RETORNO_BOA_VISTA", "ID_RETORNO_BOA_VISTA", "CODIGO_CLIENTE", "CODIGO_INTERNO",
                          "CARTEIRA", "ACOMPANHAMENTO_RATING", "ACOMPANHAMENTO_RESTRICAO", "ACOMPANHAMENTO_CADASTRAL",
                          "ALTERACAO_RATING", "ALTERACAO_RESTRICAO", "ALTERACAO_CADASTRAL"})
        add(std::string("I.") + c);
    // The header's client value: the formatted CNPJ, then ' - ', then the company name.
    add("KORVA.FORMATA_CNPJ(I.CNPJ) || ' - ' || I.RAZAO_SOCIAL CLIENTE");
    for (const std::span<const CampoRelatorio> tabela :
         {std::span<const CampoRelatorio>(kPendencias), std::span<const CampoRelatorio>(kFalencias),
          std::span<const CampoRelatorio>(kEndereco)})
        for (const CampoRelatorio& c : tabela) {
            const std::string col = c.coluna;
            // Only the two currency columns go through Moeda; every other field of the three
            // tables is read as G.<coluna>.
            add(col == "TITULO_VENCIDO_MOEDA" || col == "PROTESTO_MOEDA" ? Moeda(c.coluna) : "G." + col);
        }
    for (const char* c : kOutrasColunas) add(std::string("G.") + c);
    // The LEFT JOIN keeps the item row when it has no report row; every G column, the currency
    // names included, is then NULL and the labels show empty.
    return "SELECT\n" + cols +
           "\n  FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA I"
           "\n  LEFT JOIN KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART G"
           "\n    ON G.ID_ITEM_RETORNO_BOA_VISTA = I.ID_ITEM_RETORNO_BOA_VISTA"
           "\n WHERE I.ID_ITEM_RETORNO_BOA_VISTA = :ID_ITEM_RETORNO_BOA_VISTA";
}

}  // namespace

// Builds the queries first and the controls after, so each label can bind to
// DS_ArquivoRetornoBoaVista by column name; nothing is opened here.
TF_ArquivoRetornoBoaVistaDetalhes::TF_ArquivoRetornoBoaVistaDetalhes(ui::Component* owner)
    : TCF_Dialog_Form7(owner, "F_ArquivoRetornoBoaVistaDetalhes", "TF_ArquivoRetornoBoaVistaDetalhes") {
    SetCaption("Detalhes Arquivo Retorno Boa Vista");
    // A view-only dialog: OK becomes Sair and Cancel is hidden.
    B_OK->SetCaption("&Sair");
    B_Cancela->SetVisible(false);

    // Each query is created on the bureau connection and stored in queries_, which owns it; the
    // raw pointer returned stays valid for as long as the form lives.
    auto query = [this](const char* name, const std::string& sql) {
        auto& q = queries_.emplace_back(std::make_unique<db::Query>(&ConexaoBoaVista()));
        q->SetName(name);
        q->SQL().SetText(sql);
        // Every query, the report included, filters by ID_ITEM_RETORNO_BOA_VISTA, declared as
        // float before any value is set.
        q->ParamByName("ID_ITEM_RETORNO_BOA_VISTA").SetDataType(db::ParamType::Float);
        return q.get();
    };
    Qr_ArquivoRetornoBoaVista = query("Qr_ArquivoRetornoBoaVista", RelatorioSql());
    // Opening the report query is what opens the child queries, see
    // Qr_ArquivoRetornoBoaVistaAfterOpen.
    Qr_ArquivoRetornoBoaVista->AfterOpen = [this](data::DataSet&) { Qr_ArquivoRetornoBoaVistaAfterOpen(); };
    // Complementary texts in their stored order, shown in a one-column grid on the first page.
    Qr_Complementares_Informacoes =
        query("Qr_Complementares_Informacoes",
              "SELECT CAMPO_TEXTO FROM KORVA_FIN.COMPLEMENTARES_INFORMACOES\n"
              " WHERE ID_ITEM_RETORNO_BOA_VISTA = :ID_ITEM_RETORNO_BOA_VISTA\n"
              " ORDER BY ID_COMPLEMENTARES_INFORMACOES");
    // Codes become text in the SQL: 1 gives Pessoa física or Sócio, any other value Pessoa
    // jurídica or Administrador; the CPF is shown when present, otherwise the CNPJ.
    Qr_Socios_Administradores = query(
        "Qr_Socios_Administradores",
        "SELECT SOCIOS_ADMINISTRADORES_QTDE,\n"
        "       DECODE(TIPO_SOCIO_ADMINISTRADOR, 1, 'Pessoa física', 'Pessoa jurídica') TIPO_SOCIO_ADMINISTRADOR,\n"
        "       NVL(CPF_SOCIO_ADMINISTRADOR, CNPJ_SOCIO_ADMINISTRADOR) CPF_CNPJ, RAZAO_SOCIAL,\n"
        "       DECODE(TIPO_RELACIONAMENTO, 1, 'Sócio', 'Administrador') TIPO_RELACIONAMENTO,\n"
        "       PARTICIPACAO, CARGO, DATA_ENTRADA, DATA_SAIDA\n"
        "  FROM KORVA_FIN.SOCIOS_ADMINISTRADORES\n"
        " WHERE ID_ITEM_RETORNO_BOA_VISTA = :ID_ITEM_RETORNO_BOA_VISTA\n"
        " ORDER BY ID_SOCIOS_ADMINISTRADORES");
    // Participations in other companies, shown on the third page next to the partners grid.
    Qr_Participacao_Outras_Empresas =
        query("Qr_Participacao_Outras_Empresas",
              "SELECT QUANTIDADE_PARTICIPACAO, CNPJ, RAZAO_SOCIAL,\n"
              "       DECODE(TIPO_RELACIONAMENTO, 1, 'Sócio', 'Administrador') TIPO_RELACIONAMENTO,\n"
              "       PARTICIPACAO, CARGO, DATA_ENTRADA, DATA_SAIDA\n"
              "  FROM KORVA_FIN.PARTICIPACAO_OUTRAS_EMPRESAS\n"
              " WHERE ID_ITEM_RETORNO_BOA_VISTA = :ID_ITEM_RETORNO_BOA_VISTA\n"
              " ORDER BY ID_PARTICIPACAO_OUTRAS_EMPRESA");
    // The data sources start unbound; AfterOpen binds the three child ones, and the caller binds
    // the report one.
    DS_ArquivoRetornoBoaVista = Add<ui::DataSource>("DS_ArquivoRetornoBoaVista");
    DS_Complementares_Informacoes = Add<ui::DataSource>("DS_Complementares_Informacoes");
    DS_Socios_Administradores = Add<ui::DataSource>("DS_Socios_Administradores");
    DS_Participacao_Outras_Empresas = Add<ui::DataSource>("DS_Participacao_Outras_Empresas");

    // Every report field is a caption and a read-only label.
    int n = 0;
    // Adds a caption and a bound label for each entry, named Lbl_<coluna> and DBL_<coluna>; Campo
    // finds the latter by that name.
    auto campos = [&](ui::WinControl* onde, std::span<const CampoRelatorio> tabela) {
        ui::WinControl* grupo = onde;
        for (const CampoRelatorio& c : tabela) {
            if (c.grupo) {
                // n is shared by every call, so group names stay unique: the header has no groups,
                // so the first page makes Grp_1 to Grp_3, the second Grp_4 to Grp_7 and the third
                // Grp_8.
                grupo = AddTo<ui::GroupBox>(onde, "Grp_" + std::to_string(++n));
                grupo->SetCaption(c.grupo);
            }
            AddTo<ui::Label>(grupo, std::string("Lbl_") + c.coluna)->SetCaption(c.legenda);
            AddTo<ui::DBLabel>(grupo, std::string("DBL_") + c.coluna)->Bind(DS_ArquivoRetornoBoaVista, c.coluna);
        }
        return grupo;
    };
    // Adds a read-only grid over ds with the given columns in order.
    auto grade = [&](ui::WinControl* onde, const char* nome, ui::DataSource* ds,
                     std::initializer_list<std::pair<const char*, const char*>> colunas, bool primeira_oculta) {
        ui::DBGrid* g = AddTo<ui::DBGrid>(onde, nome, "TcxGridDBTableView");
        g->SetDataSource(ds);
        g->SetReadOnly(true);
        g->SetAllow(false, false, false);
        for (const auto& [campo, titulo] : colunas) g->AddColumn(campo, titulo);
        // For the partners and participation grids this hides their leading quantity column,
        // SOCIOS_ADMINISTRADORES_QTDE or QUANTIDADE_PARTICIPACAO.
        if (primeira_oculta) g->Columns(0).visible = false;
        return g;
    };

    Pnl_Cabecalho = Add<ui::Panel>("Pnl_Cabecalho");
    // Header labels come first and make no group, so n is still 0 when the pages are built.
    campos(Pnl_Cabecalho, kCabecalho);
    PgC_DetalhesArquivos = Add<ui::PageControl>("PgC_DetalhesArquivos");
    auto pagina = [&](const char* nome, const char* legenda) {
        ui::TabSheet* t = AddTo<ui::TabSheet>(PgC_DetalhesArquivos, nome);
        t->SetCaption(legenda);
        return t;
    };
    ui::TabSheet* p1 = pagina("Tab_Pendencias", "Pendências; Restrições Financeiras; Cheques Sem Fundo e Protestos");
    campos(p1, kPendencias);
    ui::GroupBox* complementares = AddTo<ui::GroupBox>(p1, "Grp_Complementares");
    complementares->SetCaption("Informações Complementares");
    View_Complementares_Informacoes = grade(complementares, "View_Complementares_Informacoes",
                                            DS_Complementares_Informacoes,
                                            {{"CAMPO_TEXTO", "Informações Complementares"}}, false);
    ui::TabSheet* p2 = pagina("Tab_Falencias", "Recuperação; Falência e Ações Judiciais");
    campos(p2, kFalencias);
    ui::TabSheet* p3 =
        pagina("Tab_Endereco", "Endereço do CNPJ Consultado e Sócios e Participação em Outras Empresas");
    campos(p3, kEndereco);
    ui::GroupBox* socios = AddTo<ui::GroupBox>(p3, "Grp_Socios");
    socios->SetCaption("Sócio / Administrador");
    View_Socios_Administradores = grade(socios, "View_Socios_Administradores", DS_Socios_Administradores,
                                        {{"SOCIOS_ADMINISTRADORES_QTDE", "Quantidade Sócios/Administradores"},
                                         {"TIPO_SOCIO_ADMINISTRADOR", "Tipo"},
                                         {"CPF_CNPJ", "CPF ou CNPJ"},
                                         {"RAZAO_SOCIAL", "Razão Social ou Nome"},
                                         {"PARTICIPACAO", "Participação"},
                                         {"DATA_ENTRADA", "Data Entrada"},
                                         {"DATA_SAIDA", "Data Saída"}},
                                        true);
    ui::GroupBox* participacao = AddTo<ui::GroupBox>(p3, "Grp_Participacao");
    participacao->SetCaption("Participação em Outras Empresas");
    View_Participacao_Outras_Empresas =
        grade(participacao, "View_Participacao_Outras_Empresas", DS_Participacao_Outras_Empresas,
              {{"QUANTIDADE_PARTICIPACAO", "Quantidade de participação"},
               {"CNPJ", "CNPJ"},
               {"RAZAO_SOCIAL", "Razão Social"},
               {"TIPO_RELACIONAMENTO", "Tipo de relacionamento"},
               {"PARTICIPACAO", "Participação"},
               {"CARGO", "Cargo"},
               {"DATA_ENTRADA", "Data Entrada"},
               {"DATA_SAIDA", "Data Saída"}},
              true);

    // Each time the window is shown it returns to the first page, see FormShow.
    OnShow = [this] { FormShow(); };
}

// The data sources are detached and the AfterOpen handler, which captures this, is cleared before
// the queries owned by queries_ are destroyed.
TF_ArquivoRetornoBoaVistaDetalhes::~TF_ArquivoRetornoBoaVistaDetalhes() {
    for (ui::DataSource* ds : {DS_ArquivoRetornoBoaVista, DS_Complementares_Informacoes, DS_Socios_Administradores,
                               DS_Participacao_Outras_Empresas})
        ds->SetDataSet(nullptr);
    Qr_ArquivoRetornoBoaVista->AfterOpen = nullptr;
}

void TF_ArquivoRetornoBoaVistaDetalhes::FormShow() { PgC_DetalhesArquivos->SetActivePageIndex(0); }

void TF_ArquivoRetornoBoaVistaDetalhes::Qr_ArquivoRetornoBoaVistaAfterOpen() {
    // The id comes from the item columns, so it is present even when the LEFT JOIN found no report
    // row.
    const data::Variant id = Qr_ArquivoRetornoBoaVista->FieldByName("ID_ITEM_RETORNO_BOA_VISTA").Value();
    const std::pair<db::Query*, ui::DataSource*> filhos[] = {
        {Qr_Complementares_Informacoes, DS_Complementares_Informacoes},
        {Qr_Socios_Administradores, DS_Socios_Administradores},
        {Qr_Participacao_Outras_Empresas, DS_Participacao_Outras_Empresas}};
    // For each child: bind its data source, close it, set the id, open it. Closing first means a
    // second open of the report reruns every child with the new id instead of keeping the old
    // rows.
    for (const auto& [q, ds] : filhos) {
        ds->SetDataSet(q);
        q->Close();
        q->ParamByName("ID_ITEM_RETORNO_BOA_VISTA").SetValue(id);
        q->Open();
    }
    // Formats are applied on each open of the report, after the child queries have been reopened.
    for (const char* c : kValores) Qr_ArquivoRetornoBoaVista->FieldByName(c).SetDisplayFormat(",0.00");
}

// Only columns of the four field tables have a DBL_ label; a column of kOutrasColunas, for example
// ACAO_ESPEJO_VARA_ULTIMA, finds none.
ui::DBLabel* TF_ArquivoRetornoBoaVistaDetalhes::Campo(const std::string& coluna) const {
    return Find<ui::DBLabel>("DBL_" + coluna);
}

}  // namespace korva
