#pragma once
// The return import procedures, each run by its export with the host form
// reference.
#include "include/korva/retorno_form.h"

namespace korva {

void ImportaRetornoCobrancaUnibanco(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaAthena(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBocomBBM(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaQIQuata(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaUY3(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFinaxis(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaOuribank(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSulInvest(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaValeCred(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaRedFactoring(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSifraOpiniao(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCNAB240(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicoob(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaBrasil(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaFIDCSEXODUS(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSafra(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSafrav1(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCaixa(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaCaixaV2(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicredi(TF_ArquivoRetornoDetalhe** form);
void ImportaRetornoCobrancaSicrediV2(TF_ArquivoRetornoDetalhe** form);

}  // namespace korva
