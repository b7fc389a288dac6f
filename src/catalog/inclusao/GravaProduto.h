#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

class StringGrid;

namespace db
{
class DbConnection;
}

// Saving a new product through the server function ins_Produto_001: the named inputs, the packed lists built
// from the windows' grids and the chain's stores, and the save itself (call, picture, family marks) as one
// transaction. Shared by the inclusion windows.
namespace inclusao
{
// Inputs 1 to 75, in the order the windows fill them; the packs, the CBS/IBS profile and the web-shop record
// follow.
#define VELQUOR_PRODUTO_ARGS(X)                                                                                      \
    X(descricaop) X(idnomeprodutop) X(idmarcap) X(idunidadep) X(qtdunidadep) X(familiap) X(grupofamiliap)           \
    X(impgondolap) X(controlaestoqp) X(sazonalp) X(sazoinip) X(sazofimp) X(categoriap) X(cnpjfabp) X(inifidelp)     \
    X(fimfidelizadop) X(vendafidelp) X(vendapadraop) X(tipoprodutop) X(especprodutop) X(confirmaprecop)             \
    X(desmembrakitp) X(validadediasp) X(medcontroladop) X(registromsp) X(solicitavendedorp) X(tipocomissaop)        \
    X(comissaop) X(multiplicacaop) X(permitedescontop) X(minimop) X(temporeposicaop) X(mensagemp)                   \
    X(fabmercadoriap) X(classificacaop) X(ncmp) X(cestp) X(origemp) X(perfilfiscalp) X(beneffiscalp) X(cfopp)       \
    X(icmforap) X(modbcp) X(modbcstp) X(icmsp) X(redicmsp) X(icmsstp) X(redstp) X(mvap) X(mvaforap) X(ipip)         \
    X(fecpp) X(exportaecomp) X(tipoexportacaop) X(tipocargap) X(inipromoecomp) X(fimpromoecomp)                    \
    X(vendapromoecomp) X(nivelp) X(gondolap) X(cstpiscofinsp) X(cstipip) X(natRecP) X(cst3090P) X(unidadeP)         \
    X(qtdcaixaP) X(pesobrutoP) X(alturaP) X(larguraP) X(comprimentoP) X(pesoliqP) X(perdaganhoP) X(tipoperdaP)      \
    X(tempoprodP) X(markupP)

#define VELQUOR_ENUM_PRODUTO(n) n,
enum class ArgProduto { VELQUOR_PRODUTO_ARGS(VELQUOR_ENUM_PRODUTO) Count };
#undef VELQUOR_ENUM_PRODUTO

// Names of inputs 1 to 75 (the packs are eansP, fornec_codigosP, compostoP, prodextP, ibscbs, ecommerceP).
const QStringList &nomesArgumentos();

struct ProdutoNovo
{
    std::array<QString, int(ArgProduto::Count)> campos;
    QString eans, fornecCodigos, composto, lojas;
    QString ibscbs;    // digits of the CBS/IBS profile id
    QString ecommerce; // empty when the product is not exported

    QString &operator[](ArgProduto a) { return campos[std::size_t(a)]; }
    const QString &operator[](ArgProduto a) const { return campos[std::size_t(a)]; }
};

// A number typed in a window as the server reads it: So_Numerosv, then "." as decimal separator; "0" for none.
QString decimal(const QString &texto);
// As decimal, "0" for an empty field.
QString decimalOuZero(const QString &texto);

// The packs. Fields and rows alike are separated by "|", with "|" only between packed rows; a grid row whose
// key cell holds at most one character (trimmed) is skipped. Values go through campoTripa.
QString pacoteEans(StringGrid &grid); // also writes "0" into the empty numeric cells it packs
// One barcode with a package of 1 and no price rule; empty for an empty or all-zero code.
QString pacoteEanUnico(const QString &codigo);
QString pacoteFornec(const StringGrid &grid);
QString pacoteComposto(const StringGrid &grid);
// One row of 62 fields per store of the chain (entries 1 to quantidade of the store list "NN-name ...").
// `deposito` holds the store's gondola and storage fields, localizacao to lado (fields 32 to 56); an empty or
// missing entry keeps the field's fixed value.
QString pacoteLojas(const QStringList &lojas, int quantidade, const QString &precoBase, const QString &usuario,
                    const QDate &hoje, const QTime &agora, const QStringList &deposito = {});
// The web-shop record of 8 fields; a blank for an empty description, picture name or detailed text, and for a
// department/section mask with fewer than 6 characters.
QString pacoteEcommerce(const QString &descricao, const QString &depSec, const QString &nomeImagem,
                        const QString &detalhe, const QDate &hoje);

// The new id carried by an answer "Ok - 1234" or "Ok - 1234 - text"; 0 when there is none.
qint64 idDoRetorno(const QString &retorno);

// A member of the family grid: its id and whether it is marked as belonging to the family group.
struct MembroFamilia
{
    qint64 id = 0;
    bool grupo = false;
};

struct Gravacao
{
    enum Etapa
    {
        Gravado,
        Chamada, // the call raised or did not answer "Ok"
        Imagem,  // the picture row
        Familia  // a family mark
    } etapa = Chamada;
    qint64 id = 0;
    QString erro; // the database's text

    bool ok() const { return etapa == Gravado; }
};

// The save: the call, the picture row (when imagem is not empty) and, when grupoFamilia, every member's mark,
// in one transaction; a failure at any step writes nothing.
Gravacao gravaProduto(db::DbConnection &conexao, const ProdutoNovo &produto, const QByteArray &imagem,
                      bool grupoFamilia, const QList<MembroFamilia> &membros);
} // namespace inclusao
