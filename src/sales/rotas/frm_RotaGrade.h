#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "sales/rotas/dados/RotasSql.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;

// Routes of the route sales: description, area served and four bands of bounds and percentage.
class TfrmRotaGrade : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmRotaGrade(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmRotaGrade() override;

    QLineEdit *edtIdRota;
    QLineEdit *edtDescricao;
    QPlainTextEdit *mmoArea;
    QList<QLineEdit *> faixas; // edt1i, edt1f, edtc1 ... edt4i, edt4f, edtc4

    void Transfere() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    bool validacoes() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;

private:
    void setupUi();
    rotas::RotasSql &sql();
    void mostraRota(int id);
    std::unique_ptr<rotas::RotasSql> m_dados;
};
