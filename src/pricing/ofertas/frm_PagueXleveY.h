#pragma once

#include "pricing/ofertas/PagueLeveBase.h"

class QComboBox;

// A new buy-X-take-Y promotion: header, store and the items typed into the grid, saved whole by
// ins_PagueLeve_001. The store and period are fixed from the first accepted item on.
class TfrmPagueXleveY : public TPagueLeveBase
{
    Q_OBJECT
public:
    explicit TfrmPagueXleveY(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmPagueXleveY() override;

    QComboBox *cmbLojas;

    void FormShow() override;
    void btnIncluiClick() override;
    void StringGrid1DblClick() override;
    void btn_GravaBancoClick();
    QString GeraTripa() const;
    void Desabilita();

protected:
    QString codigoLoja() const override;
    void closeEvent(QCloseEvent *event) override;
};

// An existing promotion's items: each addition, change and deletion is stored at once. It opens on the store and
// the promotion number chosen in the list.
class TfrmPagueXleveY_Alt : public TPagueLeveBase
{
    Q_OBJECT
public:
    // The list's choice: the store as the list shows it and the promotion's number.
    struct Escolhida
    {
        QString loja;
        QString idPromo;
    };
    explicit TfrmPagueXleveY_Alt(const Escolhida &escolhida, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmPagueXleveY_Alt() override;

    QLineEdit *edtLoja;
    QLineEdit *edtIdPromo;
    QString pIdItem; // item id of the row last selected

    void FormShow() override;
    void btnIncluiClick() override;
    void StringGrid1DblClick() override;
    // The stored type as the editor shows it.
    static QString tipoGravado(const QString &letra);

protected:
    QString codigoLoja() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool executa(const std::function<bool()> &passo);
};
