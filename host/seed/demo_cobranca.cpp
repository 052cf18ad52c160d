// The demo database's collection data (see demo_cobranca.h): the banks, the
// company, its customers, and for every remittance export an agency, an
// account, a wallet, a collection species, three titles and a remittance.
//
// Each account takes the codes of the fixture a bank's layout was written
// against, and only what its layout reads at another width is said on its
// line: a company code of 7 digits for Caixa's second layout, a wallet of
// one digit where the layout has one position, Sicredi's own species letter.
#include "host/seed/demo_cobranca.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::db::standin {
namespace {

using std::string_view;

// Where the rows' statements go, in order.
struct Linhas {
    // A reference to the caller's statement list, so a Linhas must not outlive the vector it was
    // built on; every row statement goes through it in the order it is run.
    std::vector<std::string>& sql;
    // Appends one statement at the end, keeping the order in which the seed functions emit them.
    void Demo(std::string s) { sql.push_back(std::move(s)); }
};

// Each entry gives the bank code, its name, and the prefix and extension of its return file, all
// stored as text literals by Fixos. Bank 237 is listed too, but its row is updated rather than
// inserted.
constexpr DemoBanco kBancos[] = {
    {1, "BANCO DO BRASIL", "CBR", "RET"},        {4, "BANCO DO NORDESTE", "BNB", "RET"},
    {21, "BANESTES", "BES", "RET"},              {33, "SANTANDER", "SAN", "RET"},
    {94, "FINAXIS", "FNX", "RET"},               {104, "CAIXA ECONOMICA FEDERAL", "CEF", "RET"},
    {107, "BOCOM BBM", "BBM", "RET"},            {208, "UBS PACTUAL", "UBS", "RET"},
    {224, "BANCO FIBRA", "FIB", "RET"},          {229, "BANCO CRUZEIRO DO SUL", "BCS", "RET"},
    {237, "BRADESCO", "CB", "RET"},              {246, "BANCO ABC BRASIL", "ABC", "RET"},
    {320, "BANCO BIC", "BIC", "RET"},            {329, "QI SCD", "QIS", "RET"},
    {341, "ITAU", "ITA", "RET"},                 {348, "SIFRA OPINIAO", "SIF", "RET"},
    {356, "BANCO REAL", "REA", "RET"},           {399, "HSBC", "HSB", "RET"},
    {409, "UNIBANCO", "UNI", "RET"},             {422, "BANCO SAFRA", "SAF", "RET"},
    {453, "BANCO RURAL", "RUR", "RET"},          {457, "UY3", "UY3", "RET"},
    {604, "BANCO INDUSTRIAL DO BRASIL", "BIB", "RET"}, {611, "BANCO PAULISTA", "PAU", "RET"},
    {630, "INTERCAP", "ICP", "RET"},             {633, "BANCO RENDIMENTO", "REN", "RET"},
    {637, "BANCO SOFISA", "SOF", "RET"},         {638, "PROSPER", "PRO", "RET"},
    {643, "BANCO PINE", "PIN", "RET"},           {653, "BANCO INDUSVAL", "IND", "RET"},
    {655, "BANCO VOTORANTIM", "VOT", "RET"},     {707, "BANCO DAYCOVAL", "DAY", "RET"},
    {712, "OURIBANK", "OUR", "RET"},             {745, "CITIBANK", "CIT", "RET"},
    {748, "SICREDI", "SIC", "RET"},              {756, "SICOOB", "SCB", "RET"},
};

// A remittance export's account and wallet; what is not given is the
// fixture's value.
struct Conta {
    // The remittance export's name; Mapa uses it as the lookup key, and kRetornos refers to
    // accounts by it.
    string_view exportacao;
    // The account's bank; it goes to the agency, the remittance and each title's CODIGO_BANCO.
    int banco;
    // Seven digits by default; Caixa's first layout overrides it with six and its second with
    // another seven-digit code.
    string_view codigo_empresa_banco = "0004567";
    string_view identificacao = "4567890123";
    string_view agencia = "1234";
    string_view digito_agencia = "5";
    // Every account in kContas leaves this empty, so Conta_ numbers each one itself; account key
    // 101 gets "56101".
    string_view numero = {};  // none: 56000 plus the account's key, so no two accounts share a number
    string_view digito = "0";
    string_view codigo_cedente = "123456";
    string_view digito_cedente = "7";
    // Stored as CARTEIRA_IMPRESSAO and, read as an integer, as the species' CARTEIRA ("09" gives
    // 9). With CARTEIRA_REMESSA left NULL, the query's NVL falls back to this value for both
    // wallet columns.
    string_view carteira = "09";  // the wallet's print code; its remittance code is left blank
    string_view variacao = "019";
    // Written to ESPECIE_BOLETO. The query passes it through unchanged because the accounts are
    // seeded with UTILIZA_COBREBEMX 0.
    string_view especie = "DM";
    // Goes to the wallet's IMPRIME_BOLETO; at 1 the query builds NOSSO_NUMERO from
    // NossoNumeroImpresso instead of the stored bank number.
    int imprime_boleto = 0;
    // Goes to IMPRIME_SACADOR_AVALISTA; at 1 the query's drawer columns take the account's drawer
    // name and document instead of the company's.
    int imprime_sacador = 0;
    // Stored as LAYOUT_REMESSA.
    int layout = 1;
    // Stored as the wallet's TIPO_COBRANCA; the default 0 is reported as 1 for banks 745 and 320.
    int tipo_cobranca = 0;
    // Digits of the titles' stored bank number.
    int digitos_nosso_numero = 11;
    // The bank that collects the titles for the account's bank (0: none).
    int correspondente = 0;
};

// Index order matters: an account's position i fixes its keys through Chaves, both in Mapa and in
// SeedDemoCobranca. Reordering or inserting entries renumbers every account after that point.
constexpr Conta kContas[] = {
    {.exportacao = "ex_gera_remessa_cobranca_abc_brasil", .banco = 246},
    {.exportacao = "ex_gera_remessa_cobranca_abc_brasilv2", .banco = 246, .imprime_sacador = 1},
    {.exportacao = "ex_gera_remessa_cobranca_athena", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_banconordeste", .banco = 4},
    {.exportacao = "ex_gera_remessa_cobranca_banespa", .banco = 33, .digitos_nosso_numero = 8},
    {.exportacao = "ex_gera_remessa_cobranca_banestes", .banco = 21},
    {.exportacao = "ex_gera_remessa_cobranca_bic", .banco = 320},
    {.exportacao = "ex_gera_remessa_cobranca_bocombbm", .banco = 33},
    {.exportacao = "ex_gera_remessa_cobranca_bradesco", .banco = 237, .imprime_boleto = 1},
    {.exportacao = "ex_gera_remessa_cobranca_bradesco_factoring", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_bradesco_sacador", .banco = 237, .imprime_sacador = 1},
    {.exportacao = "ex_gera_remessa_cobranca_bradesco_sacador_registro7", .banco = 237, .imprime_sacador = 1},
    {.exportacao = "ex_gera_remessa_cobranca_brasil", .banco = 1},
    {.exportacao = "ex_gera_remessa_cobranca_brasil_cbr641_7pos", .banco = 1},
    {.exportacao = "ex_gera_remessa_cobranca_caixa", .banco = 104, .codigo_empresa_banco = "456789"},
    // The company prints its slips: the message record of a slip the bank
    // prints has room for 6 digits of the code only.
    {.exportacao = "ex_gera_remessa_cobranca_caixav2", .banco = 104, .codigo_empresa_banco = "4567890",
     .imprime_boleto = 1},
    {.exportacao = "ex_gera_remessa_cobranca_citibank", .banco = 745},
    {.exportacao = "ex_gera_remessa_cobranca_cnab240", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_correspondente_autbank", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_creditpartners", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_cruzeirodosul", .banco = 229},
    {.exportacao = "ex_gera_remessa_cobranca_daycoval", .banco = 707},
    {.exportacao = "ex_gera_remessa_cobranca_daycoval_102018", .banco = 707},
    {.exportacao = "ex_gera_remessa_cobranca_daycovalv1", .banco = 707},
    {.exportacao = "ex_gera_remessa_cobranca_daycovalv2", .banco = 707},
    {.exportacao = "ex_gera_remessa_cobranca_factoring_na", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_fibra", .banco = 224},
    {.exportacao = "ex_gera_remessa_cobranca_fibra_v3", .banco = 224},
    {.exportacao = "ex_gera_remessa_cobranca_fibra_v4", .banco = 224},
    {.exportacao = "ex_gera_remessa_cobranca_fibra_v5", .banco = 224},
    {.exportacao = "ex_gera_remessa_cobranca_fidcs_exodus", .banco = 1},
    {.exportacao = "ex_gera_remessa_cobranca_finaxis", .banco = 94},
    {.exportacao = "ex_gera_remessa_cobranca_hsbc", .banco = 399},
    {.exportacao = "ex_gera_remessa_cobranca_industrial_brasil", .banco = 604},
    {.exportacao = "ex_gera_remessa_cobranca_industrial_brasilv2", .banco = 604},
    {.exportacao = "ex_gera_remessa_cobranca_industrial_brasilv3", .banco = 604},
    {.exportacao = "ex_gera_remessa_cobranca_indusval", .banco = 653},
    {.exportacao = "ex_gera_remessa_cobranca_intercap", .banco = 630},
    {.exportacao = "ex_gera_remessa_cobranca_itau", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_itau_jan00", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_itau_jan00Evolut", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_itau_novoCNAB400", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_kobold", .banco = 341},
    {.exportacao = "ex_gera_remessa_cobranca_ouribank", .banco = 712},
    {.exportacao = "ex_gera_remessa_cobranca_paulista", .banco = 611},
    {.exportacao = "ex_gera_remessa_cobranca_pine", .banco = 643},
    {.exportacao = "ex_gera_remessa_cobranca_prosper", .banco = 638},
    // Its titles are collected by Bradesco, where its return looks them up.
    {.exportacao = "ex_gera_remessa_cobranca_qi_quata", .banco = 329, .correspondente = 237},
    {.exportacao = "ex_gera_remessa_cobranca_real", .banco = 356},
    {.exportacao = "ex_gera_remessa_cobranca_rendimento", .banco = 633},
    {.exportacao = "ex_gera_remessa_cobranca_rendimento_v2", .banco = 633, .carteira = "1"},
    {.exportacao = "ex_gera_remessa_cobranca_rural", .banco = 453},
    {.exportacao = "ex_gera_remessa_cobranca_safra", .banco = 422},
    {.exportacao = "ex_gera_remessa_cobranca_safrav1", .banco = 422},
    {.exportacao = "ex_gera_remessa_cobranca_safrav2", .banco = 422},
    {.exportacao = "ex_gera_remessa_cobranca_safrav3", .banco = 422},
    {.exportacao = "ex_gera_remessa_cobranca_santander", .banco = 33},
    {.exportacao = "ex_gera_remessa_cobranca_santanderV2_0", .banco = 33},
    {.exportacao = "ex_gera_remessa_cobranca_sicoob", .banco = 756, .carteira = "1"},
    {.exportacao = "ex_gera_remessa_cobranca_sicredi", .banco = 748, .codigo_cedente = "12345", .especie = "A"},
    {.exportacao = "ex_gera_remessa_cobranca_sicrediv1", .banco = 748, .codigo_cedente = "12345", .especie = "A"},
    {.exportacao = "ex_gera_remessa_cobranca_sifra_bradesco", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_sifra_opiniao", .banco = 348},
    {.exportacao = "ex_gera_remessa_cobranca_sofisa", .banco = 637},
    {.exportacao = "ex_gera_remessa_cobranca_sofisav2", .banco = 637, .imprime_sacador = 1},
    {.exportacao = "ex_gera_remessa_cobranca_sofisav2_sacador", .banco = 637},
    {.exportacao = "ex_gera_remessa_cobranca_sofisav3_sacador", .banco = 637},
    {.exportacao = "ex_gera_remessa_cobranca_sofisav4_sacador", .banco = 637},
    {.exportacao = "ex_gera_remessa_cobranca_sulinvest", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_trend_bank", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_ubspactual", .banco = 208},
    {.exportacao = "ex_gera_remessa_cobranca_unibanco", .banco = 409},
    {.exportacao = "ex_gera_remessa_cobranca_uy3", .banco = 457},
    {.exportacao = "ex_gera_remessa_cobranca_vale_cred", .banco = 237},
    {.exportacao = "ex_gera_remessa_cobranca_voiter", .banco = 653},
    {.exportacao = "ex_gera_remessa_cobranca_votorantim", .banco = 655},
    {.exportacao = "ex_gera_remessa_cobranca_zfac", .banco = 237},
};

// Each return export answers the remittance of the account named here; its
// bank is the one the importer looks the account up in.
struct Retorno {
    // The return export's name, as DemoDe looks it up.
    string_view exportacao;
    // Must equal an exportacao in kContas; otherwise Mapa quietly adds no entry for this return.
    string_view remessa;  // the remittance export whose account and titles it answers
};

// Two returns may answer one remittance. Here RedFactoring and factoring_na both point at
// factoring_na's account, so both get the same keys.
constexpr Retorno kRetornos[] = {
    {"ex_importa_retorno_cobranca_abc_brasil", "ex_gera_remessa_cobranca_abc_brasil"},
    {"ex_importa_retorno_cobranca_athena", "ex_gera_remessa_cobranca_athena"},
    {"ex_importa_retorno_cobranca_banconordeste", "ex_gera_remessa_cobranca_banconordeste"},
    {"ex_importa_retorno_cobranca_banespa", "ex_gera_remessa_cobranca_banespa"},
    {"ex_importa_retorno_cobranca_banestes", "ex_gera_remessa_cobranca_banestes"},
    {"ex_importa_retorno_cobranca_bic", "ex_gera_remessa_cobranca_bic"},
    {"ex_importa_retorno_cobranca_bocombbm", "ex_gera_remessa_cobranca_bocombbm"},
    {"ex_importa_retorno_cobranca_bradesco", "ex_gera_remessa_cobranca_bradesco"},
    {"ex_importa_retorno_cobranca_brasil", "ex_gera_remessa_cobranca_brasil"},
    {"ex_importa_retorno_cobranca_caixa", "ex_gera_remessa_cobranca_caixa"},
    {"ex_importa_retorno_cobranca_caixav2", "ex_gera_remessa_cobranca_caixav2"},
    {"ex_importa_retorno_cobranca_citibank", "ex_gera_remessa_cobranca_citibank"},
    {"ex_importa_retorno_cobranca_cnab240", "ex_gera_remessa_cobranca_cnab240"},
    {"ex_importa_retorno_cobranca_correspondente_autbank", "ex_gera_remessa_cobranca_correspondente_autbank"},
    {"ex_importa_retorno_cobranca_creditpartners", "ex_gera_remessa_cobranca_creditpartners"},
    {"ex_importa_retorno_cobranca_cruzeirodosul", "ex_gera_remessa_cobranca_cruzeirodosul"},
    {"ex_importa_retorno_cobranca_daycoval", "ex_gera_remessa_cobranca_daycoval"},
    {"ex_importa_retorno_cobranca_daycoval_102018", "ex_gera_remessa_cobranca_daycoval_102018"},
    {"ex_importa_retorno_cobranca_factoring_na", "ex_gera_remessa_cobranca_factoring_na"},
    {"ex_importa_retorno_cobranca_fibra", "ex_gera_remessa_cobranca_fibra"},
    {"ex_importa_retorno_cobranca_fibrav3", "ex_gera_remessa_cobranca_fibra_v3"},
    {"ex_importa_retorno_cobranca_fibrav4", "ex_gera_remessa_cobranca_fibra_v4"},
    {"ex_importa_retorno_cobranca_fidcs_exodus", "ex_gera_remessa_cobranca_fidcs_exodus"},
    {"ex_importa_retorno_cobranca_finaxis", "ex_gera_remessa_cobranca_finaxis"},
    {"ex_importa_retorno_cobranca_hsbc", "ex_gera_remessa_cobranca_hsbc"},
    {"ex_importa_retorno_cobranca_industrial_brasil", "ex_gera_remessa_cobranca_industrial_brasil"},
    {"ex_importa_retorno_cobranca_indusval", "ex_gera_remessa_cobranca_indusval"},
    {"ex_importa_retorno_cobranca_itau_jan00", "ex_gera_remessa_cobranca_itau_jan00"},
    {"ex_importa_retorno_cobranca_itau_novoCNAB400", "ex_gera_remessa_cobranca_itau_novoCNAB400"},
    {"ex_importa_retorno_cobranca_kobold", "ex_gera_remessa_cobranca_kobold"},
    {"ex_importa_retorno_cobranca_ouribank", "ex_gera_remessa_cobranca_ouribank"},
    {"ex_importa_retorno_cobranca_paulista", "ex_gera_remessa_cobranca_paulista"},
    {"ex_importa_retorno_cobranca_pine", "ex_gera_remessa_cobranca_pine"},
    {"ex_importa_retorno_cobranca_prosper", "ex_gera_remessa_cobranca_prosper"},
    {"ex_importa_retorno_cobranca_qi_quata", "ex_gera_remessa_cobranca_qi_quata"},
    {"ex_importa_retorno_cobranca_rendimento", "ex_gera_remessa_cobranca_rendimento"},
    {"ex_importa_retorno_cobranca_rural", "ex_gera_remessa_cobranca_rural"},
    {"ex_importa_retorno_cobranca_safra", "ex_gera_remessa_cobranca_safra"},
    {"ex_importa_retorno_cobranca_safrav1", "ex_gera_remessa_cobranca_safrav1"},
    {"ex_importa_retorno_cobranca_santander", "ex_gera_remessa_cobranca_santander"},
    {"ex_importa_retorno_cobranca_sicoob", "ex_gera_remessa_cobranca_sicoob"},
    {"ex_importa_retorno_cobranca_sicredi", "ex_gera_remessa_cobranca_sicredi"},
    {"ex_importa_retorno_cobranca_sicredi_v2", "ex_gera_remessa_cobranca_sicrediv1"},
    {"ex_importa_retorno_cobranca_sifra_opiniao", "ex_gera_remessa_cobranca_sifra_opiniao"},
    {"ex_importa_retorno_cobranca_sofisa", "ex_gera_remessa_cobranca_sofisa"},
    {"ex_importa_retorno_cobranca_sofisa_v2", "ex_gera_remessa_cobranca_sofisav2"},
    {"ex_importa_retorno_cobranca_sulinvest", "ex_gera_remessa_cobranca_sulinvest"},
    {"ex_importa_retorno_cobranca_trend_bank", "ex_gera_remessa_cobranca_trend_bank"},
    {"ex_importa_retorno_cobranca_ubspactual", "ex_gera_remessa_cobranca_ubspactual"},
    {"ex_importa_retorno_cobranca_unibanco", "ex_gera_remessa_cobranca_unibanco"},
    {"ex_importa_retorno_cobranca_uy3", "ex_gera_remessa_cobranca_uy3"},
    {"ex_importa_retorno_cobranca_vale_cred", "ex_gera_remessa_cobranca_vale_cred"},
    {"ex_importa_retorno_cobranca_voiter", "ex_gera_remessa_cobranca_voiter"},
    {"ex_importa_retorno_cobranca_votorantim", "ex_gera_remessa_cobranca_votorantim"},
    {"ex_importa_retorno_RedFactoring", "ex_gera_remessa_cobranca_factoring_na"},
};

// Each account's titles start 10 keys after the previous account's, so this must stay at 10 or
// below to keep the title keys from overlapping.
constexpr int kTitulosPorConta = 3;

// The keys of the i-th account: account and remittance 101 on, titles 10011 on.
DemoExportacao Chaves(std::size_t i, string_view exportacao, int banco) {
    const int n = static_cast<int>(i);
    // For the account at index 2 this gives 103, 103, 1103 and 10031, with three titles, so its
    // titles are 10031 to 10033. The two 101-based keys are the account and remittance named
    // above.
    return {exportacao, banco, 101 + n, 101 + n, 1101 + n, 10011 + 10 * n, kTitulosPorConta};
}

// Builds the table once, on first call, as a function-local static. It never changes afterwards,
// so the spans and pointers handed out below stay valid for the rest of the program.
const std::vector<DemoExportacao>& Mapa() {
    static const std::vector<DemoExportacao> mapa = [] {
        std::vector<DemoExportacao> m;
        for (std::size_t i = 0; i < std::size(kContas); ++i)
            m.push_back(Chaves(i, kContas[i].exportacao, kContas[i].banco));
        // The remittance entries fill the first std::size(kContas) slots. The inner loop searches
        // only those, so a return entry added here is never matched as a remittance.
        const std::size_t remessas = m.size();
        for (const Retorno& r : kRetornos)
            for (std::size_t i = 0; i < remessas; ++i)
                if (m[i].exportacao == r.remessa) {
                    // A return is a copy of its remittance's entry with only the export name
                    // replaced. The importer therefore sees the same bank, account, remittance and
                    // title keys the generator wrote.
                    DemoExportacao e = m[i];
                    e.exportacao = r.exportacao;
                    m.push_back(e);
                }
        return m;
    }();
    return mapa;
}

// --- the rows ---------------------------------------------------------------

// A text literal of the demo's own constants (none holds a quote, checked).
std::string Q(string_view s) {
    // Throws instead of escaping, because the demo data is fixed. A quote in any name, address or
    // code passed here stops seeding with std::logic_error.
    if (s.find('\'') != string_view::npos) throw std::logic_error("aspas em um valor de demonstração");
    return "'" + std::string(s) + "'";
}
// Numbers go in unquoted; amounts such as a title's valor, desconto and multa are spliced in as
// raw SQL text without even this conversion.
std::string N(long long v) { return std::to_string(v); }
// A date as the database holds it: its day count (and the day's fraction).
std::string D(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0) {
    // The fraction is seconds over 86400; 14:25:09 is 51909 seconds, which adds 0.60079861 to the
    // day count.
    const double t = fmt::EncodeDate(ano, mes, dia) + (hora * 3600 + minuto * 60 + segundo) / 86400.0;
    char buf[32];
    // Eight decimals resolve a day to under a millisecond, so whole seconds come back exactly when
    // the time is read.
    std::snprintf(buf, sizeof buf, "%.8f", t);
    return buf;
}

struct Cliente {
    int codigo;
    const char* razao_social;
    const char* tipo;
    const char* documento;
    // A null pointer here is stored as SQL NULL through Texto.
    const char* endereco, *numero, *bairro, *cidade, *uf, *cep, *fone;
    // The billing address; all null: none.
    const char* endereco_cobranca, *numero_cobranca, *bairro_cobranca, *cidade_cobranca, *uf_cobranca,
        *cep_cobranca, *fone_cobranca;
};

// The three clients exercise the address rule. 2001 has a separate billing address; 2002 has none,
// so the main one is used; 2003's billing address repeats the main one. Client 2002's document
// keeps its "CPF " prefix, which the query's Documento strips: "CPF 123.456.789-09" becomes
// "12345678909".
constexpr Cliente kClientes[] = {
    {2001, "Distribuidora São João Ltda", "J", "11.222.333/0001-81", "Rua Barão do Rio Branco", "50", "Centro",
     "Curitiba", "PR", "80010-180", "(41) 3322-1100", "Rua das Acácias", "120", "Água Verde", "Curitiba", "PR",
     "80240-030", "(41) 3322-1199"},
    {2002, "Maria da Conceição Araújo", "F", "CPF 123.456.789-09", "Av. Sete de Setembro", "2500", "Batel", nullptr,
     nullptr, "80230-010", "(41) 99876-5432", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2003, "Açougue Irmãos Sá ME", "J", "11.444.777/0001-61", "Rua Marechal Deodoro", "45", "Centro", "Ponta Grossa",
     "PR", "84010-000", "(42) 3224-5566", "Rua Marechal Deodoro", "45", "Centro", "Ponta Grossa", "PR", "84010-000",
     "(42) 3224-5566"},
};

// Null becomes an unquoted NULL; anything else goes through Q and its quote check.
std::string Texto(const char* s) { return s ? Q(s) : std::string("NULL"); }

void Fixos(Linhas& r) {
    for (const DemoBanco& b : kBancos) {
        // This row is updated, not inserted, so the seed counts on a BANCO row for 237 already
        // existing. Without it, the query's inner join on BR would give no rows for a 237
        // remittance.
        if (b.codigo == 237) {  // registered with the sample return's account
            r.Demo("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = " + Q(b.prefixo_retorno) +
                   ", EXTENSAO_RETORNO = " + Q(b.extensao_retorno) + " WHERE CODIGO_BANCO = 237");
            continue;
        }
        // The settings UPDATE that follows has no WHERE, so it has to come after these inserts to
        // reach every bank.
        r.Demo("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, PREFIXO_RETORNO, EXTENSAO_RETORNO) VALUES (" +
               N(b.codigo) + ", " + Q(b.nome) + ", " + Q(b.prefixo_retorno) + ", " + Q(b.extensao_retorno) + ")");
    }
    // The CNAB 240 settings of the banks whose layouts read them.
    r.Demo("UPDATE KORVA_FIN.BANCO SET DENSIDADE_GRAVACAO = '01600', VERSAO_LEIAUTE_ARQUIVO = '087', "
           "VERSAO_LEIAUTE_LOTE = '045'");
    r.Demo("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, UF, TIPO_PESSOA, "
           "ENDERECO, BAIRRO, CIDADE, CEP) VALUES (1, 'Comércio de Peças Andrade Ltda', 'Peças Andrade', "
           "'12.345.678/0001-95', 'PR', 'J', 'Rua XV de Novembro 1000', 'Centro', 'Curitiba', '80020-310')");
    // METODO_C makes the query's daily interest the title value times PERCENTUAL_JUROS_DIA over
    // 100; title 1 gives 1234.56 × 0.033 / 100 = 0.4074, which is 41 centavos. METODO_A takes
    // MULTA as a percentage, so its fine is 1234.56 × 2 / 100 = 24.69.
    r.Demo("UPDATE KORVA_FIN.PARAMETROS SET METODO_JUROS = 'METODO_C', METODO_MULTA = 'METODO_A' "
           "WHERE CODIGO_EMPRESA = 1");
    // Client 2002 has no city, state or billing address of its own, so the query looks its city
    // and state up through this postal code.
    r.Demo("INSERT INTO KORVA.CEP (CEP, CODIGO_CIDADE) VALUES ('80230-010', 4106902)");
    // Its CPF_CNPJ is the digit-only form of the drawer document every account stores as
    // '98.765.432/0001-98'. The drawer query matches it exactly against :CNPJ.
    r.Demo("INSERT INTO KORVA_VEN.ENTIDADE (CODIGO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO, BAIRRO, CEP, TIPO_ENTIDADE, "
           "RG_INSCRICAO) VALUES (2, '98765432000198', 'AV CANDIDO DE ABREU', '200', 'CENTRO CIVICO', '80420-010', "
           "'J', '9012345679')");
    for (const Cliente& c : kClientes)
        r.Demo("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, "
               "BAIRRO, CIDADE, UF, CEP, FONE, ENDERECO_COBRANCA, NUMERO_COBRANCA, BAIRRO_COBRANCA, CIDADE_COBRANCA, "
               "UF_COBRANCA, CEP_COBRANCA, FONE_COBRANCA) VALUES (" +
               N(c.codigo) + ", " + Q(c.razao_social) + ", " + Q(c.tipo) + ", " + Q(c.documento) + ", " +
               Texto(c.endereco) + ", " + Texto(c.numero) + ", " + Texto(c.bairro) + ", " + Texto(c.cidade) + ", " +
               Texto(c.uf) + ", " + Texto(c.cep) + ", " + Texto(c.fone) + ", " + Texto(c.endereco_cobranca) + ", " +
               Texto(c.numero_cobranca) + ", " + Texto(c.bairro_cobranca) + ", " + Texto(c.cidade_cobranca) + ", " +
               Texto(c.uf_cobranca) + ", " + Texto(c.cep_cobranca) + ", " + Texto(c.fone_cobranca) + ")");
    // The system's instructions and each bank's code for them, the same at
    // every bank. The remittance sends entry, rebate, due-date change and
    // write-off; the return occurrences are registered as a system in use
    // has them, with the codes the banks share (and the demo returns carry):
    // without them a return row has no description, no split and no
    // liquidation.
    struct Instrucao {
        // The system's instruction code, the key of INSTRUCAO_COBRANCA.
        int codigo;  // the system's
        // Bank code 2 stands for both 9 and 102, and 6 for both 6 and 106, so (bank, code) alone
        // does not pick one row. The rows differ in the system code's GERA_REMESSA.
        int banco;   // the bank's code for it
        const char* descricao;
        int remessa;  // GERA_REMESSA: 1 sent in a remittance, 0 an occurrence of a return
        // Written as LIQUIDA_TITULO; only the two liquidation occurrences set it.
        int liquida;
    };
    // Code 6 is the instruction whose complement the query reads as the new due date. Code 4 is
    // the rebate and 9 the write-off, both seeded on each account's third title.
    constexpr Instrucao kInstrucoes[] = {
        {1, 1, "ENTRADA DE TITULO", 1, 0},       {4, 4, "CONCESSAO DE ABATIMENTO", 1, 0},
        {6, 6, "ALTERACAO DE VENCIMENTO", 1, 0}, {9, 2, "PEDIDO DE BAIXA", 1, 0},
        {102, 2, "ENTRADA CONFIRMADA", 0, 0},    {103, 3, "ENTRADA REJEITADA", 0, 0},
        {106, 6, "LIQUIDACAO NORMAL", 0, 1},     {109, 9, "BAIXA", 0, 0},
        {117, 17, "LIQUIDACAO APOS BAIXA", 0, 1},
    };
    // These system rows must exist before the per-bank mapping and before any INSTRUCAO_TITULO
    // that refers to codes 1, 4 or 9.
    for (const Instrucao& i : kInstrucoes)
        r.Demo("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA) VALUES (" +
               N(i.codigo) + ", " + Q(i.descricao) + ", " + N(i.remessa) + ")");
    // Every bank gets all nine mappings, 36 × 9 = 324 rows, including 237, whose bank row is only
    // updated above.
    for (const DemoBanco& b : kBancos)
        for (const Instrucao& i : kInstrucoes)
            r.Demo("INSERT INTO KORVA_FIN.INSTRUCAO_BANCO (CODIGO_BANCO, CODIGO_INSTRUCAO, CODIGO_INSTRUCAO_COBRANCA, "
                   "LIQUIDA_TITULO) VALUES (" + N(b.codigo) + ", " + N(i.banco) + ", " + N(i.codigo) + ", " +
                   N(i.liquida) + ")");
}

// The i-th account (with an agency of its own), its wallet, species, titles and remittance.
void Conta_(Linhas& r, std::size_t i, const Conta& c) {
    // Recomputed with the same index as Mapa, so the keys written here match what DemoDe reports
    // for this export.
    const DemoExportacao k = Chaves(i, c.exportacao, c.banco);
    const std::string conta = N(k.conta);
    // One agency per account, keyed by the third Chaves value. The CNPJ is passed to the query as
    // INSCRICAO_AGENCIA.
    r.Demo("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME, "
           "CNPJ) VALUES (" + N(k.agencia) + ", " + N(c.banco) + ", " + Q(c.agencia) + ", " + Q(c.digito_agencia) +
           ", 'CURITIBA CENTRO', '33.000.167/0001-01')");
    // UTILIZA_COBREBEMX 0 puts every amount in the 13-digit centavo form. The drawer fields are
    // filled on every account, but the query uses them only where IMPRIME_SACADOR_AVALISTA is 1.
    // RESPONSABILIDADE_BOLETO 'B' chooses the 01/02 branch of TIPO_INSCRICAO_SACADOR4.
    r.Demo("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, "
           "ATIVA, COBRANCA_CAUCIONADA, CODIGO_EMPRESA_BANCO, IDENTIFICACAO_EMPRESA_COBRANCA, CODIGO_CEDENTE, "
           "DIGITO_CEDENTE, UTILIZA_COBREBEMX, VALIDA_PREFIXO_EXT_RETORNO, ACEITE_COBRANCA, IMPRIME_SACADOR_AVALISTA, "
           "SACADOR_AVALISTA, CPF_CNPJ_AVALISTA, TIPO_PESSOA_AVALISTA, LAYOUT_REMESSA, TIPO_CNPJ_REMESSA, "
           "DIAS_RECEB_APOS_VENCIMENTO, RESPONSABILIDADE_BOLETO, NOME_EMPRESA_MAE) VALUES (" +
           conta + ", " + N(k.agencia) + ", " + Q(c.numero.empty() ? N(56000 + k.conta) : std::string(c.numero)) + ", " + Q(c.digito) + ", 'S', 0, " +
           Q(c.codigo_empresa_banco) + ", " + Q(c.identificacao) + ", " + Q(c.codigo_cedente) + ", " +
           Q(c.digito_cedente) + ", 0, 1, 'N', " + N(c.imprime_sacador) +
           ", 'Fomento Mercantil Sul S/A', '98.765.432/0001-98', 'J', " + N(c.layout) +
           ", 'N', '030', 'B', 'Andrade Participações S/A')");
    r.Demo("INSERT INTO KORVA_FIN.CONTA_CORRENTE_RETORNO (SEQUENCIAL_CONTA_CORRENTE, CARTEIRA_BANCO, "
           "CODIGO_HISTORICO, CODIGO_TIPO_BAIXA) VALUES (" + conta + ", 0, 101, 3)");
    // The wallet shares the account's key. DIAS_PROTESTO 5 makes the query's PROTESTAR 1, and the
    // NULL CARTEIRA_REMESSA sends both wallet columns to CARTEIRA_IMPRESSAO.
    r.Demo("INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, IMPRIME_BOLETO, CARTEIRA_REMESSA, "
           "CARTEIRA_IMPRESSAO, VARIACAO, ESPECIE_BOLETO, INSTRUCAO_1, INSTRUCAO_2, DIAS_PROTESTO, TIPO_COBRANCA, "
           "DIAS_DEVOLUCAO, COBRANCA_REGISTRADA) VALUES (" + conta + ", 'COBRANCA SIMPLES', " + N(c.imprime_boleto) +
           ", NULL, " + Q(c.carteira) + ", " + Q(c.variacao) + ", " + Q(c.especie) + ", '00', '00', 5, " +
           N(c.tipo_cobranca) + ", '060', 1)");
    // IMPRESSAO_VENCIMENTO_FAT 'N' makes the query take DATA_VENCIMENTO rather than the original
    // due date.
    r.Demo("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_CARTEIRA, CARTEIRA, "
           "IMPRESSAO_VENCIMENTO_FAT) VALUES (" + conta + ", 'DUPLICATA MERCANTIL', " + conta + ", " +
           N(fmt::StrToInt(std::string(c.carteira))) + ", 'N')");
    // Remittance number 57 at 2025-03-05 14:25:09. Under the query's 'DDMMYYYYHHMMSS' mask this
    // comes out as "05032025020309": a 12-hour 02, then the month 03.
    r.Demo("INSERT INTO KORVA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA_REMESSA, CODIGO_BANCO, "
           "SEQUENCIAL_CONTA_CORRENTE) VALUES (" + N(k.remessa) + ", 57, " + D(2025, 3, 5, 14, 25, 9) + ", " +
           N(c.banco) + ", " + conta + ")");

    struct Titulo {
        int cliente;
        const char* numero;
        const char* valor;
        std::array<int, 3> vencimento;
        const char* desconto;  // percentage; NULL: none
        bool data_desconto;
        const char* multa;     // percentage
    };
    // Title 1 has no discount. Title 2's 1% of 980 gives VALOR_DESCONTO "0000000000980", with its
    // discount date 20/04/2025. Title 3 has no discount and no fine. Numbers ending "-1" or "-2"
    // exercise NOTA_FISCAL's cut at the last separator: with no invoice, "DUP1001-1" becomes
    // "DUP1001".
    constexpr Titulo kTitulos[kTitulosPorConta] = {
        {2001, "DUP1001-1", "1234.56", {2025, 4, 15}, "NULL", false, "2"},
        {2002, "DUP1002-1", "980", {2025, 4, 30}, "1", true, "2"},
        {2003, "DUP1003-2", "450.75", {2025, 5, 10}, "0", false, "0"},
    };
    for (int t = 0; t < kTitulosPorConta; ++t) {
        const Titulo& x = kTitulos[t];
        // Keys run from k.titulo upward, one per title; the instruction keys below multiply them
        // by 10, so they cannot collide either.
        const int seq = k.titulo + t;
        std::string nosso = fmt::IntToStr(seq);
        // Pads to the account's width: title 10011 becomes "00000010011" with 11 digits. The
        // banespa account's first title, 10051, becomes "00010051" with 8.
        nosso = utf8::PadLeft(nosso, static_cast<std::size_t>(c.digitos_nosso_numero), '0');
        const std::string venc = D(x.vencimento[0], x.vencimento[1], x.vencimento[2]);
        // The original due date repeats the current one. The third title's note carries CR LF,
        // which the query's OBSERVACAO turns into spaces. BANCO_CORRESPONDENTE is set only for
        // accounts with a correspondente, here 237 for qi_quata.
        r.Demo("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
               "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
               "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_DESCONTO, DESCONTO, "
               "PERCENTUAL_JUROS_DIA, MULTA, CODIGO_CLIENTE, OBSERVACAO, BANCO_CORRESPONDENTE) VALUES (" +
               N(seq) + ", 1, 1, " + Q(x.numero) + ", " + Q(nosso) + ", " + N(c.banco) + ", " + conta + ", " + conta +
               ", " + x.valor + ", " + D(2025, 3, 1) + ", " + venc + ", " + venc + ", " +
               (x.data_desconto ? D(2025, 4, 20) : std::string("NULL")) + ", " + x.desconto + ", 0.033, " + x.multa +
               ", " + N(x.cliente) + ", " +
               (t == 2 ? std::string("'Não receber após 30 dias' || CHR(13) || CHR(10) || 'do vencimento.'")
                       : std::string("NULL")) +
               ", " + (c.correspondente != 0 ? N(c.correspondente) : std::string("NULL")) + ")");
        // Every title goes in with an approved entry instruction.
        r.Demo("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_TITULO, SEQUENCIAL_REMESSA, "
               "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SITUACAO_APROVACAO, DATA_INSTRUCAO) VALUES (" +
               N(seq * 10 + 1) + ", " + N(k.remessa) + ", " + N(seq) + ", 1, 'A', " + D(2025, 3, 5) + ")");
    }
    // The first title has a boleto text; the second an invoice with its
    // NF-e key; the third an approved rebate besides its entry, and a write-off
    // still waiting for approval, which the remittance does not send.
    const int t1 = k.titulo, t2 = k.titulo + 1, t3 = k.titulo + 2;
    // Only the first title gets a slip message; the query reads nothing from this table.
    r.Demo("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER, MENSAGEM_COMPLETA, DATA_CRIACAO) "
           "VALUES (" + N(t1) + ", 'Após o vencimento cobrar multa de 2% e juros de 0,033% ao dia.', " +
           D(2025, 3, 1) + ")");
    // The invoice takes the second title's key as its own. Through the link below, the query's MIN
    // subselect picks it, so NOTA_FISCAL and the NF-e columns are filled only for that title.
    r.Demo("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, DATA_EMISSAO, VALOR_TOTAL, "
           "CHAVE_ACESSO_NFE) VALUES (" + N(t2) + ", '1234', '1', " + D(2025, 3, 1) + ", 980, " +
           "'41250312345678000195550010000012341000012345')");
    r.Demo("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
           "VALUES (" + N(t2) + ", " + N(t2) + ")");
    // An approved rebate of 10 on the third title, with key seq × 10 + 2, gives that title a
    // second remittance row alongside its entry.
    r.Demo("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_TITULO, SEQUENCIAL_REMESSA, "
           "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SITUACAO_APROVACAO, VALOR_ABATIMENTO, "
           "DATA_INSTRUCAO) VALUES (" + N(t3 * 10 + 2) + ", " + N(k.remessa) + ", " + N(t3) + ", 4, 'A', 10, " +
           D(2025, 3, 5) + ")");
    // The write-off's 'P' keeps it out of the remittance query, which takes approved instructions
    // only; it stays pending for later use.
    r.Demo("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_TITULO, SEQUENCIAL_REMESSA, "
           "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SITUACAO_APROVACAO, DATA_INSTRUCAO) VALUES (" +
           N(t3 * 10 + 3) + ", " + N(k.remessa) + ", " + N(t3) + ", 9, 'P', " + D(2025, 3, 5) + ")");
}

}  // namespace

// A view of the static table: the remittance entries in kContas order, followed by the return
// entries.
std::span<const DemoExportacao> DemoExportacoes() { return Mapa(); }

// Linear search returning the first match, or nullptr for an unknown export. The pointer stays
// valid because the table never changes.
const DemoExportacao* DemoDe(std::string_view exportacao) {
    for (const DemoExportacao& e : Mapa())
        if (e.exportacao == exportacao) return &e;
    return nullptr;
}

std::span<const DemoBanco> DemoBancos() { return kBancos; }

// Returns nullptr for a code not in kBancos.
const DemoBanco* DemoBancoDe(int codigo) {
    for (const DemoBanco& b : kBancos)
        if (b.codigo == codigo) return &b;
    return nullptr;
}

// Appends to sql without clearing it. Running it twice would repeat every insert under the same
// keys.
void SeedDemoCobranca(std::vector<std::string>& sql) {
    Linhas r{sql};
    // Runs first so the banks, company, clients and instruction codes exist before the account
    // rows that refer to them.
    Fixos(r);
    // Uses the same index i as Mapa, so each account's rows carry the keys DemoDe reports for it.
    for (std::size_t i = 0; i < std::size(kContas); ++i) Conta_(r, i, kContas[i]);
}

}  // namespace korva::db::standin
