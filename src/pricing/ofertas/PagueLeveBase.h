#pragma once

#include "core/janelas/FormPadrao.h"
#include "pricing/ofertas/dados/PagueLeveSql.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;
class TSeletorData;

// What the new buy-X-take-Y window and its item editor share: the promotion header, the item entry (barcode,
// product, type) and the item grid (product id, barcode, description, type text; the editor adds the item id).
class TPagueLeveBase : public TFormBase
{
    Q_OBJECT
public:
    enum Coluna
    {
        ColProduto = 0,
        ColEan = 1,
        ColDescricao = 2,
        ColTipo = 3,
        ColItem = 4
    };

    QLineEdit *edtDescPromo;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFim;
    QLineEdit *edtQtdComp; // "Qtd.Comprada"
    QLineEdit *edtQtdLeva; // "Qtd.Ofertada"
    QLineEdit *edtPerDesc; // "% Desconto"
    QLineEdit *edtEan;
    QToolButton *btnConsulta;
    QLineEdit *edtIdProd; // hidden
    QLineEdit *edtDescItem;
    QComboBox *cmbTipo;
    QPushButton *btnInclui;      // "Inclui Item na Grade"
    QPushButton *btn_GravaBanco; // "Grava no Banco de Dados"
    ::StringGrid *StringGrid1;
    int pLinha = 0; // the row last selected

    static const QStringList &TiposItem();

    void edtEanKeyPress(); // Enter
    void btnConsultaClick();
    void StringGrid1SelectCell(int row);
    // The grid row holding the barcode, or -1.
    int ChecaEanGrade(const QString &ean) const;
    // The first row whose barcode cell is blank; a full grid gets one more row.
    int BuscaVago();
    virtual void btnIncluiClick() = 0;
    virtual void StringGrid1DblClick() = 0;

protected:
    TPagueLeveBase(QWidget *parent, const janelas::MeiosJanela &m, int colunas);
    // The header fields and the store above the item entry and the grid.
    void montaJanela(QWidget *loja);
    virtual QString codigoLoja() const = 0;

    // The item checks in order; the last failing one is shown. comDatas: the period checks too.
    bool confere(bool comDatas);
    // The fractional and conflict checks of the barcode in this promotion's period and store.
    bool aceitaItem(int propria);
    QString tipoEscolhido() const; // the letter
    pagueleve::Promocao cabecalho() const;
    void poeLinha(int row, const QString &tipoTexto, const QString &item = {});

    bool conecta();
    pagueleve::PagueLeveSql &sql() { return *m_dados; }
    bool leitura(const QString &operacao, const std::function<void()> &passo);

private:
    std::unique_ptr<pagueleve::PagueLeveSql> m_dados;
};
