#pragma once

// The NF-e event batch in memory: what a window fills, what the writer sends, what the authority answers for each
// event and what a stored event file reads back into.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/DOVaObjectList.h"
#include "nfe/model/pcnAutXML.h"
#include "nfe/model/pcnSignature.h"
#include "nfe/pcnConversaoNFe.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The conditions-of-use text every correction letter carries.
extern const QString CondicoesUsoCCe;

struct TDestinatario
{
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

struct TitemPedidoCollectionItem
{
    double qtdeItem = 0;
    int numItem = 0;
};

struct TdetPagCollectionItem
{
    TpcnIndicadorPagamento indPag = ipVista;
    TpcnFormaPagamento tPag = TpcnFormaPagamento{};
    QString xPag;
    double vPag = 0;
    QDate dPag;
    QString CNPJPag, UFPag, CNPJIF;
    TpcnBandeiraCartao tBand = TpcnBandeiraCartao{};
    QString cAut, CNPJReceb, UFReceb;
};

struct TgIBSgCBS_CredPres
{
    double pCredPres = 0;
    double vCredPres = 0;
};

struct TgCredPresCollectionItem
{
    int nItem = 0;
    double vBCCredPres = 0;
    TgIBSgCBS_CredPres gIBSCredPres;
    TgIBSgCBS_CredPres gCBSCredPres;
    TcCredPres cCredPres = cpNenhum;
};

struct TDFeReferenciadoEvento
{
    QString chaveAcesso;
    int nItem = 0;
};

// The item groups of the tax-reform events: an item, its IBS and CBS and a stock-control quantity and unit, whose
// element names differ by event.
struct TgControleEstoqueEvento
{
    double quantidade = 0;
    QString unidade;
    double vIBS = 0; // perished at the supplier's transport only
    double vCBS = 0;
};

struct TgItemEventoCollectionItem
{
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoqueEvento gControleEstoque;
    TDFeReferenciadoEvento DFeReferenciado; // consumption only
};

using TgConsumoCollectionItem = TgItemEventoCollectionItem;
using TgPerecimentoCollectionItem = TgItemEventoCollectionItem;
using TgImobilizacaoCollectionItem = TgItemEventoCollectionItem;
using TgConsumoCombCollectionItem = TgItemEventoCollectionItem;
using TgConsumoZFMCollectionItem = TgItemEventoCollectionItem;
using TgPerecimentoFornCollectionItem = TgItemEventoCollectionItem;
using TgItemNaoFornecidoCollectionItem = TgItemEventoCollectionItem;

struct TgCreditoCollectionItem
{
    int nItem = 0;
    double vCredIBS = 0;
    double vCredCBS = 0;
};


class TDetEvento
{
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    const QString &xCondUso() const { return FCondUso; }
    // An empty text stores the correction letter's fixed conditions.
    void setXCondUso(const QString &valor) { FCondUso = valor.isEmpty() ? CondicoesUsoCCe : valor; }
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TpcnTipoAutor tpAutor = taEmpresaEmitente;
    QString verAplic;
    QDateTime dhEmi;
    TTipoNFe tpNF = tnEntrada;
    QString IE;
    TDestinatario dest;
    double vNF = 0, vICMS = 0, vST = 0;
    TDOVaObjectList<TitemPedidoCollectionItem> itemPedido;
    QString idPedidoCancelado;
    QString chNFeRef;
    QDateTime dhEntrega;
    QString nDoc, xNome;
    double latGPS = 0, longGPS = 0;
    QString hashComprovante;
    QDateTime dhHashComprovante;
    QString nProtEvento;
    TDOVaObjectList<TautXMLCollectionItem> autXML;
    TAutorizacao tpAutorizacao = taNaoPermite;
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString UF;
    TDOVaObjectList<TdetPagCollectionItem> detPag;
    QString tpEventoAut;
    TDOVaObjectList<TgCredPresCollectionItem> gCredPres;
    TDOVaObjectList<TgConsumoCollectionItem> gConsumo;
    TDOVaObjectList<TgPerecimentoCollectionItem> gPerecimento;
    TDOVaObjectList<TgImobilizacaoCollectionItem> gImobilizacao;
    TDOVaObjectList<TgConsumoCombCollectionItem> gConsumoComb;
    TDOVaObjectList<TgCreditoCollectionItem> gCredito;
    TIndAceitacao indAceitacao = iaNaoAceite;
    TDOVaObjectList<TgConsumoZFMCollectionItem> gConsumoZFM;
    TDOVaObjectList<TgPerecimentoFornCollectionItem> gPerecimentoForn;
    TDOVaObjectList<TgItemNaoFornecidoCollectionItem> gItemNaoFornecido;
    QDate dPrevEntrega;

private:
    QString FCondUso;
};

// The short description written in descEvento; empty for a type without one.
QString DescEventoDoTipo(TDOVaTipoEvento tipo);
// The title the event print shows; "Não Definido" for a type without one.
QString DescricaoTipoEvento(TDOVaTipoEvento tipo);

class TInfEvento
{
public:
    QString id;
    TDOVaTipoAmbiente tpAmb = taProducao;
    QString CNPJ;
    // The stored body when set; otherwise the state code at the head of the key (0 when those are no digits).
    int cOrgao() const;
    void setCOrgao(int valor) { FcOrgao = valor; }
    QString chNFe;
    QDateTime dhEvento;
    TDOVaTipoEvento tpEvento = teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    QString DescEvento() const { return DescEventoDoTipo(tpEvento); }
    // The six-digit code; empty when the type has none.
    QString TipoEvento() const;
    QString DescricaoTipoEvento() const { return ::DescricaoTipoEvento(tpEvento); }

private:
    int FcOrgao = 0;
};

struct TRetchNFePendCollectionItem
{
    QString ChavePend;
};

struct TRetInfEvento
{
    QString Id;
    QString NomeArquivo;
    TDOVaTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    TDOVaTipoEvento tpEvento = teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
    TDOVaObjectList<TRetchNFePendCollectionItem> chNFePend;
    QString XML;
};

struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
    QString XML;
};

using TInfEventoCollection = TDOVaObjectList<TInfEventoCollectionItem>;

struct TRetInfEventoCollectionItem
{
    TRetInfEvento RetInfEvento;
};
