#pragma once

#include "core/Crud_Padrao.h"

#include <QList>
#include <QVariant>
#include <utility>

namespace usuarios
{
enum class Gravacao;
}
class QLineEdit;
class QPainter;
class QRect;
class StringGrid;

// The access profiles: every user belongs to one, and program rights are granted per profile.
class TfrmPerfilUsuario : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmPerfilUsuario(QWidget *parent = nullptr);
    ~TfrmPerfilUsuario() override;

    QLineEdit *edtId;
    QLineEdit *edtDesc;
    ::StringGrid *StringGrid;

    void FormShow();
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edtDescKeyPress(QObject *Sender, QChar &Key);
    void StringGridClick();
    void StringGridDrawCell(QPainter &painter, int col, int row, const QRect &rect);

    bool Validacoes();
    // an include, alter or delete; result "OK" or a text beginning with "ERR"
    void Gravar(usuarios::Gravacao gravacao, janelas::Estado operacao, QString &resultado);
    void Clicou();
    void inicializaGrid();
    void preencheTabelaNoGrid();
    void Habilita() override;
    void Desabilita() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void recarrega();
    bool descricaoCurta() const;
};
