#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "platform/sys/Money.h"

#include <QSet>

class QLineEdit;
class QToolButton;
class QPushButton;
class StringGrid;

// The items of a base product: participation, markup and cost factor of each.
class TfrmDesmembra : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmDesmembra(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDesmembra() override;

    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;
    QToolButton *btnPesquisa;
    QLineEdit *edtCodItem;
    QLineEdit *edtDescItem;
    QToolButton *btnConsulta;
    QLineEdit *edtParticipacao;
    QLineEdit *edtMarkUp;
    QLineEdit *edtFator;
    QPushButton *btnNovoProd;
    QLineEdit *edtParticipacao1;
    QLineEdit *edtFator1;
    ::StringGrid *StringGrid;
    bool bPublilc_Inclusao = false;
    QString pChamada;
    QList<QStringList> pVetItens;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;
    void btnPesquisaClick();
    void edtCodigoKeyPress(QObject *Sender, QChar &Key);
    void edtCodItemKeyPress(QObject *Sender, QChar &Key);
    void edtKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void btnNovoProdClick();
    void StringGridDblClick(int linha);
    void SomaItens();
    bool Validacoes();
    // The grid's rows as ins_desagrega_001 takes them.
    QString tripa() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool passo(const QString &tag, const std::function<void()> &f);
    void leItens(qint64 base);
    void limpaGrade();
    int linhaDoItem(const QString &item) const;
    Money soma(int coluna, const QString &semItem = {}) const;
    // The items' shares of the base's cost in %: participation times cost factor, summed.
    Money somaCusto(const QString &semItem = {}) const;
    QSet<QString> m_lidos; // "id_reclass|item" of the rows read from the database
};
