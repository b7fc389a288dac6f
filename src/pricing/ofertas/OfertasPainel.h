#pragma once

#include "core/janelas/FormPadrao.h"
#include "pricing/ofertas/dados/OfertasSql.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;
class TColorButton;

// What both offer windows share: the offer header (store, type, description, period), the product entry panel
// (look-up by barcode or id, the check against other offers of the product, the family question) and the item
// grid. Grid columns: product id, barcode, description, promotional price, return price, item id.
class TOfertasPainel : public TFormBase
{
    Q_OBJECT
public:
    enum Coluna
    {
        ColProduto = 0,
        ColEan = 1,
        ColDescricao = 2,
        ColPromocao = 3,
        ColRetorno = 4,
        ColItem = 5
    };

    QComboBox *cmbLojas;
    QComboBox *cmbTipo;
    QLineEdit *edtDescOferta;
    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;

    QLineEdit *edtCodigoBarras;
    QToolButton *btnBusca;
    QLineEdit *edtIdProd; // hidden
    QLineEdit *edtDescricao;
    QLineEdit *edtPrecoAtual;
    QLineEdit *edtCustoAtual;
    QLineEdit *edtPromocao;
    QLineEdit *edtRetorno;
    TColorButton *btcConsulta; // "Inclui na Promoção"
    ::StringGrid *StringGrid;
    QLabel *lblDica;

    QString pLoja;
    QString listap;
    QString p_familia;
    QString p_grupo_familia;
    bool bValidou = false;
    int pIncluiFamilia = 0;
    QList<ofertas::MembroFamilia> VetCodigo;

    static const QStringList &TiposOferta();

    // Enter in the barcode field: the look-up, the check against other offers and the family question.
    void edtCodigoBarrasEnter();
    void btnBuscaClick();
    void BuscaPromocoes();
    // The grid row from 1 holding the text in the column, or -1.
    int BuscaRepetido(const QString &texto, int coluna) const;
    // The first row from 1 whose cell in the column is empty; a full grid gets one more row.
    int BuscaVago(int coluna);
    virtual bool Valida() = 0;
    // A store picked in the list: the user's right on it is checked.
    void cmbLojasChange();

protected:
    explicit TOfertasPainel(QWidget *parent, const janelas::Meios &m);
    // the window's means, handed on to the look-ups and windows it opens
    const janelas::Meios m_faces;
    void montaPainel();
    QLayout *layoutCabecalho();
    QLayout *layoutEntrada();
    void montaGrade();
    // The chain's stores, "00" first when there are two or more; a single store is preselected, unchecked.
    void carregaLojas();

    // Steps the inclusion of both windows shares: the product and its prices, the header, the check against
    // other offers and the product already in the grid. False stops the inclusion.
    bool conferePreInclusao();
    // Puts the product, or its family when asked and confirmed, into the grid; answers the rows added.
    QList<int> poeNaGrade();
    void limpaEntrada();
    // The packed list of the given rows: id|promo|return with plain decimals.
    QString tripa(const QList<int> &linhas) const;
    // The store whose prices and costs the look-up reads: the chosen one, store 1 for "00".
    int lojaPrecos() const;
    // Period of the header as yymmdd; empty when a field is not a date.
    QString diaInicial() const;
    QString diaFinal() const;
    ofertas::Cabecalho cabecalho() const;

    // Connects and makes the data unit; false (after the message) without a connection.
    bool conecta();
    ofertas::OfertasSql &sql() { return *m_dados; }
    // A read step: a database error shows the reading failure of the operation.
    bool leitura(const QString &operacao, const std::function<void()> &passo);
    // A save step: a database error shows the connection failure.
    bool gravacao(const QString &local, const std::function<void()> &passo);

    virtual bool buscaPorId() const { return true; }

private:
    void buscaProduto();
    void buscaFamilia();
    std::unique_ptr<ofertas::OfertasSql> m_dados;
};
