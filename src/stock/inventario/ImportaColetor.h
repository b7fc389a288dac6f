#pragma once

#include "core/janelas/FormPadrao.h"
#include "stock/inventario/Coletor.h"

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

namespace inventario
{
class InventarioSql;
}

// What the two collector import windows share: the store, layout and overwrite/add choices, the file pick,
// reading into the grid, relating every line's barcode to its product, and the upload of the related lines in
// batches of 500 in one transaction.
class TImportaColetor : public TFormBase
{
    Q_OBJECT
public:
    TImportaColetor(bool delimitado, QWidget *parent, const janelas::MeiosJanela &m);

    QComboBox *cmb_Loja;
    QComboBox *cmbLayOut;
    QComboBox *cmbTipo;
    QLineEdit *edtLidos;
    QLineEdit *edtValidados;
    QLineEdit *edtNaoImportados;
    QPushButton *Btc_Avulso;
    QPushButton *btcAtualiza;
    QPushButton *btcEncerra;
    QLabel *lblAguarde;
    ::StringGrid *StringGrid1;

    QString pLoja;
    QString pTemp;
    QString pTripa;
    bool bDeuErro = false;
    // the lines of the file just read, as the grid shows them (line n on grid row n)
    QList<inventario::LinhaColetor> linhas;

    void FormShow() override;
    void FormClose();
    void Btc_AvulsoClick();
    void btcAtualizaClick();
    void btcEncerraClick();
    virtual void cmbLayOutClick() = 0;

    // The grid rows of related lines, unrelated ones and the counters.
    int lidos() const;
    int validados() const;

protected:
    void closeEvent(QCloseEvent *event) override;

    // The window's own steps of a pick, in the order it takes them.
    virtual bool antesDaEscolha() { return true; }        // before the store right (last end of day)
    virtual bool escolhasFeitas() = 0;                     // the choices' messages
    virtual bool nomeAceito(const QString &) { return true; }
    virtual std::optional<inventario::LeituraColetor> le(const QStringList &linhasArquivo) = 0;
    virtual bool depoisDeLer() { return true; }            // fields, date checks
    virtual void trava();                                  // the choices locked after a good pick
    virtual void carregaLayouts() = 0;
    virtual void gravaLote(inventario::InventarioSql &dados, const QString &tripa) = 0;
    virtual void sucesso();
    virtual void preparaEnvio() {}

    // A database step: a failure shows "Erro de Conexão " and the database's text and sets bDeuErro.
    bool passo(const std::function<void()> &f);
    void aguarde(bool mostra);
    void poeCampo(const QString &rotulo, QWidget *campo, int linha, int coluna, int largura = 1);
    void mostraGrade();

    QGridLayout *m_campos;
    bool m_delimitado;

private:
    bool relaciona();
};
