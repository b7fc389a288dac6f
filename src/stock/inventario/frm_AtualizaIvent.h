#pragma once

#include "core/janelas/FormPadrao.h"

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
struct ItemContado;
}

// Applies a store's pending counts to its stock after checking their dates against the last end of day.
class TfrmAtualizaIvent : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmAtualizaIvent(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAtualizaIvent() override;

    QLineEdit *edtId;
    QComboBox *cmbLojas;
    QPushButton *Btc3;
    QLineEdit *edtFimDia;
    QPushButton *btnAtualiza;
    QLabel *lblAguarde;
    QLabel *lblDica;
    ::StringGrid *StringGrid;

    QString pLoja;
    QString pDataFimDia;
    int publicCol = 0;

    void FormShow() override;
    void FormClose();
    void cmbLojasChange();
    void Btc3Click();
    void btnAtualizaClick();
    void StringGridMouseDown(int x, int y);
    void StringGridDblClick();

protected:
    void closeEvent(QCloseEvent *event) override;

    // The category window's differences.
    virtual bool regraCategoria() { return true; }
    virtual QList<inventario::ItemContado> lista(inventario::InventarioSql &dados);
    virtual bool aplica(inventario::InventarioSql &dados, const QString &hoje, QString &resposta);
    virtual bool perguntaNoFim() const { return false; }
    virtual void montaGrade();

    // A database step through the window's query routine: a failure shows "Erro de Conexão " and the
    // database's text.
    bool consulta(const std::function<void(inventario::InventarioSql &)> &f);
    void aguarde(bool mostra);
    bool checaLoja();
    bool checaDatas();
    void carregaGrade();

    QGridLayout *m_campos;
    QString m_caption;

private:
    bool m_preenchendo = false;
};
