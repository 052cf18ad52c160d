#pragma once
// The one driver of every CNAB 400 return importer. A bank unit describes its
// layout (columns, bank codes, messages, record types, reasons and the few
// rules its bank states in words) in a Retorno400 and hands it to
// ImportaRetorno400, which runs the import steps every such importer shares:
// file-name check, line count, layout choice, then one guarded step a line
// that appends a row, reads the record, runs the lookups in their fixed order
// (title, account, reasons, completion, liquidation) and posts the row.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/export.h"
#include "include/korva/retorno_form.h"
#include "retorno/importador.h"
#include "retorno/importadores.h"
#include "retorno/campos.h"
#include "retorno/motivos.h"

namespace korva::data {
class DataSet;
}

namespace korva::retorno {

// The bank code each routine is given; a lender that collects through another
// bank gives them different codes.
struct Bancos {
    int arquivo = 0;     // ValidaNomeArquivoRetorno
    int titulo = 0;      // LocalizaTitulo
    int conta = 0;       // LocalizaContaCorrente
    int liquidacao = 0;  // InstrucaoLiquidaTitulo
};

// What the row's CODIGO_EMPRESA_BANCO gets.
enum class CodigoEmpresa { Limpa, NaoGrava, Numero };

// How the row's title is found.
enum class BuscaTitulo {
    // LocalizaTitulo by the title key and the bank's number.
    Localiza,
    // The title key as the file gives it, kept only when an open title of the
    // company and the bank has it: a wrong digit in a file must not settle
    // someone else's title.
    ChaveDoArquivo,
    // LocalizaTituloPorIdentificador, then LocalizaTitulo by the bank's number.
    Identificador,
};

struct Registro;
struct Arquivo400;

struct Retorno400 {
    std::string_view procedimento;  // the import procedure's name (log entries)
    Bancos bancos;
    // First line of the refused-name warning; the second is the same for all
    // unless the layout words it otherwise.
    std::string_view msg_nome_arquivo;
    std::string_view msg_verifique = kVerifiquePrefixos;
    // The warning for rgLayout item 0.
    std::string_view msg_layout;
    // Item 2 "CNAB 444" read as item 1, and under either item a detail of
    // 400 or 444 characters (the 444-character form carries the same fields
    // in its first 400 positions).
    bool le_cnab444 = false;
    // First characters (trimmed) of the detail records.
    std::string_view tipos_detalhe = "1";
    // Credit date of the "02" header record; none when the layout has no header date.
    Coluna cabecalho_credito{};

    // An account number read from the whole file before its records, from the
    // records of this type (the last one wins), and given to every account
    // lookup instead of numero_conta.
    std::string_view tipo_conta_arquivo{};
    Coluna conta_arquivo{};
    // After that pass, before the records: false imports nothing.
    bool (*antes_dos_registros)(TF_ArquivoRetornoDetalhe&, Arquivo400&) = nullptr;

    // Detail record.
    Coluna identificacao{};  // company identification for the account lookup
    std::string_view identificacao_fixa{};  // the same as a fixed text, instead of the column
    // IDENTIFICACAO_EMPRESA := the identification read.
    bool grava_identificacao = false;
    // IDENTIFICACAO_EMPRESA := the number of the identification column, as a
    // number (NumeroExato: one the row cannot keep exactly is not written,
    // and logged; the record is read).
    bool identificacao_numero = false;
    Coluna numero_conta{};   // account number for the account lookup (0 when none)
    Coluna seu_numero{38, 25};
    Coluna chave_conta{38, 10};
    Coluna chave_titulo{48, 15};
    Coluna nosso_numero{};
    // NOSSO_NUMERO_CORRESPONDENTE: the number the correspondent bank gave the
    // title (none: not written).
    Coluna nosso_numero_correspondente{};
    // The bank's number of a second title lookup, without the title key, when
    // the first finds none (NOSSO_NUMERO keeps the first).
    Coluna nosso_numero_segunda{};
    // NOSSO_NUMERO takes the second number when the second lookup is made.
    bool nosso_numero_da_segunda = false;
    Coluna ocorrencia{109, 2};
    Coluna data_ocorrencia{111, 6};
    Coluna despesa{176, 13};       // VALOR_DESPESA (none: not written)
    Coluna despesa_soma{189, 13};  // added to VALOR_DESPESA (none: nothing added)
    Coluna desconto{};             // VALOR_DESCONTO (none: not written)
    Coluna desconto_soma{};        // added to VALOR_DESCONTO (none: nothing added)
    // VALOR_DESPESA := 0 for a layout that reports no charges in its record.
    bool despesa_zero = false;
    Coluna valor_pago{254, 13};
    Coluna encargos{};             // VALOR_ENCARGOS (none: not written)
    // VALOR_PAGO includes VALOR_DESPESA when there is one.
    bool pago_com_despesa = false;
    Coluna credito{};              // DATA_CREDITO
    FormatoData formato_credito = FormatoData::DDMMAA;
    Coluna credito_caucionada{};   // DATA_CREDITO of a pledged-collection account (none: as credito)
    Coluna linha{395, 6};
    // Credit columns holding "000000" give the occurrence date.
    bool credito_zeros_ocorrencia = false;
    // DATA_CREDITO := DATA_MOVIMENTO, for a layout that reports no credit
    // date (null with it: never day 0 of the date system).
    bool credito_movimento = false;
    BuscaTitulo busca_titulo = BuscaTitulo::Localiza;
    Coluna identificador_titulo{};  // for BuscaTitulo::Identificador
    // False: no account lookup; the account columns are not written.
    bool localiza_conta = true;
    // CARTEIRA_BANCO, written before the account lookup, which is given it
    // as the bank wallet (none: wallet 0, the column not written).
    Coluna carteira{};
    LeituraMotivos motivos{};
    CodigoEmpresa codigo_empresa = CodigoEmpresa::Limpa;
    Coluna codigo_empresa_coluna{};
    // DATA_OPERACAO := DATA_MOVIMENTO.
    bool data_operacao = false;
    // DATA_OPERACAO := DATA_MOVIMENTO only when that is a date; otherwise the
    // new row's value stays, not cleared.
    bool data_operacao_se_data = false;
    // A blank credit text takes the last header's credit date.
    bool credito_do_cabecalho = false;
    // A pledged-collection account is credited on the occurrence date, else on
    // the last header's credit date, else on its own credit column.
    bool caucionada_movimento_ou_cabecalho = false;
    // Occurrences that liquidate the title; empty: InstrucaoLiquidaTitulo decides.
    std::span<const int> ocorrencias_liquidam{};

    // Columns of the bank's own, written before the completion.
    void (*le_colunas)(Registro&) = nullptr;
    // After the row is posted (error rows of some importers).
    void (*apos_gravar)(Registro&) = nullptr;
};

// What one import keeps for all its records.
struct Arquivo400 {
    double numero_conta = 0;         // read by the first pass
    double conta_titulo = 0;         // narrows every title lookup (0: no restriction)
    std::string credito_cabecalho;  // of the last "02" header read
};

// The record being imported, for a layout's hooks.
struct Registro {
    TF_ArquivoRetornoDetalhe& form;
    const Retorno400& leiaute;
    Arquivo400& arquivo;
    std::string_view linha;
    int numero_linha;  // 1-based line of the file
    double titulo = 0;  // the title found; the one the completion is given
    double conta = 0;
    double conta_original = 0;
    double caucionada = 0;
};

// The error row of an occurrence-16 record whose first reason is "title not
// registered": one cdsErros row naming the line, for the host's import log.
// Called right after the record's row is posted. When the error row cannot be
// added it is cancelled and the failure raised; the return row stays.
void RegistraInstrucaoRejeitada(Registro& r);

// Imports NomeArquivoRetorno into cdsRetorno under the rules of every return
// file (ConferenciaRetorno): details of 400 characters (444 when item 2 reads
// the 444 form), the trailer's type "9". Ends with korva::Abort when the file
// name is refused; a failing record is cancelled, written to the log and the
// next line read; a failure of the database itself or outside the records
// raises to the host.
void ImportaRetorno400(TF_ArquivoRetornoDetalhe** form, const Retorno400& leiaute);

}  // namespace korva::retorno

// The CNAB 400 layout of a return export, as
// korva::retorno::leiaute400::<export>(): what writes the demo's sample
// returns at the very positions the importer reads (host/escreve_amostras
// finds it by the export's name). A plain function, hidden in the shared
// library like the rest: the library keeps no table of them. An importer
// whose layout takes its bank codes from the form at each call has them 0
// here. KORVA_RETORNO_400 defines it for its importer; the others use this at
// file scope.
#define KORVA_LEIAUTE_400(export_name, descriptor)                              \
    namespace korva::retorno::leiaute400 {                                     \
    Retorno400 export_name();                                                  \
    Retorno400 export_name() { return descriptor(); }                          \
    }

// One CNAB 400 importer: its procedure in namespace korva, running the
// driver with the unit's descriptor, and its export. Used at file scope.
#define KORVA_RETORNO_400(export_name, procedure, descriptor)                  \
    namespace korva {                                                          \
    void procedure(TF_ArquivoRetornoDetalhe** form) {                          \
        static const ::korva::retorno::Retorno400 leiaute = descriptor();     \
        ::korva::retorno::ImportaRetorno400(form, leiaute);                    \
    }                                                                          \
    }                                                                          \
    KORVA_LEIAUTE_400(export_name, descriptor);                                \
    KORVA_RETORNO_EXPORT(export_name, procedure)
