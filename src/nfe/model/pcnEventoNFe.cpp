/*
 * Supplies the texts and derived codes of the NF-e event model. One table pairs an event type with
 * a short description and an optional print title, and one lookup serves both public text
 * functions, which differ only in what they return for an absent type or title. TInfEvento reaches
 * them through its inline getters, passing its tpEvento. Its issuing body and type code are
 * likewise worked out on each call from the current fields, so they follow later changes to the
 * key or type.
 */
#include "nfe/model/pcnEventoNFe.h"

// TDetEvento::setXCondUso stores this text when it is given an empty one; an event whose setter
// was never called still holds an empty text. The adjacent literals join into one line, so each
// piece must keep its trailing space or two words would run together.
const QString CondicoesUsoCCe = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
    "aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados "
    "cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");

namespace
{
// One row of the table. For example, teCCe yields "Carta de Correcao" as description and "CARTA DE
// CORREÇÃO ELETRÔNICA" as title, while teEPECNFe has a null title and yields "EPEC" for both.
struct Descricao
{
    TDOVaTipoEvento tipo;
    const char *desc;   // descEvento; nullptr for none
    const char *titulo; // the print's title; nullptr for the same as desc
};

// Types missing here have neither a description nor a title.
constexpr Descricao Descricoes[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEPECNFe, "EPEC", nullptr},
    {tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCancSubst, "Cancelamento por substituicao", nullptr},
    {teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {teConcFinanceira, "ECONF", nullptr},
    {teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    {tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito", nullptr},
    {teImobilizacaoItem, "Imobilização de Item", nullptr},
    {teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    // Registered by other bodies: read back, never written.
    {teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {teCTeCancelado, "CT-e Cancelado", nullptr},
    {teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    // Other fiscal documents.
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {teEventoFiscoPP1, "Evento Fisco", nullptr},
    {teEventoFiscoPP2, "Evento Fisco", nullptr},
    {teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {teCTeAutorizado, "CT-e Autorizado", nullptr},
    {teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
};

// Scans the table from the top, so if a type were listed twice the first row would win. The result
// points into the constant table: it stays valid for the whole run and must not be freed. Null
// means the type has no row, as with teNaoMapeado, the value a new event starts with.
const Descricao *procurarEventoNFe(TDOVaTipoEvento tipo)
{
    for (const auto &d : Descricoes)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}
} // namespace

QString DescEventoDoTipo(TDOVaTipoEvento tipo)
{
    const Descricao *d = procurarEventoNFe(tipo);
    // The table holds accented UTF-8 literals, hence fromUtf8; it also turns a null description
    // into an empty string.
    return d ? QString::fromUtf8(d->desc) : QString();
}

QString DescricaoTipoEvento(TDOVaTipoEvento tipo)
{
    const Descricao *d = procurarEventoNFe(tipo);
    // Unlike DescEventoDoTipo, which answers an absent type with an empty text, the title is
    // always given something to show.
    if (!d)
        return QStringLiteral("Não Definido");
    return QString::fromUtf8(d->titulo ? d->titulo : d->desc);
}

// A stored body wins over the key. Zero counts as "not set", so setCOrgao(0) brings back the value
// taken from the key.
int TInfEvento::cOrgao() const
{
    if (FcOrgao != 0)
        return FcOrgao;
    // The size test must come first, because at() needs a valid index. A key starting "3524" gives
    // 35; an empty key, or one still carrying the "NFe" prefix, gives 0.
    if (chNFe.size() >= 2 && chNFe.at(0).isDigit() && chNFe.at(1).isDigit())
        return chNFe.left(2).toInt();
    return 0;
}

// Asks the shared conversion, not the description table, so a missing row there does not affect
// the code.
QString TInfEvento::TipoEvento() const
{
    return DOVaDFe::Conversao::TpEventoToStr(tpEvento);
}
