#include "stock/inventario/CamposLayout.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"

#include <QComboBox>
#include <QLineEdit>

using namespace inventario;

namespace
{
QLineEdit *posicao(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    TFormBase::setMaxLength(e, 3);
    TFormBase::setNumbersOnly(e);
    e->setMaximumWidth(60);
    return e;
}

QComboBox *escolha(QWidget *dono, const char *nome, const QStringList &itens, int inicial)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(inicial);
    return c;
}

int digitos(const QLineEdit *e)
{
    return TFuncGerais::So_NumerosT(e->text()).toInt();
}
} // namespace

CamposLayoutFixo::CamposLayoutFixo(QWidget *dono)
    : edtEanIni(posicao(dono, "edtEanIni")), edtEanFim(posicao(dono, "edtEanFim")),
      edtQtdIni(posicao(dono, "edtQtdIni")), edtQtdFim(posicao(dono, "edtQtdFim")),
      edtFraIni(posicao(dono, "edtFraIni")), edtFraFim(posicao(dono, "edtFraFim")),
      cmbFormatoData(escolha(dono, "cmbFormatoData", formatosData(), 6)), edtDataIni(posicao(dono, "edtDataIni")),
      edtDataFim(posicao(dono, "edtDataFim")), edtColIni(posicao(dono, "edtColIni")),
      edtColFim(posicao(dono, "edtColFim"))
{
}

QList<QLineEdit *> CamposLayoutFixo::posicoes() const
{
    return {edtEanIni, edtEanFim, edtQtdIni, edtQtdFim, edtFraIni, edtFraFim,
            edtDataIni, edtDataFim, edtColIni, edtColFim};
}

QList<QPair<QString, QWidget *>> CamposLayoutFixo::camposLayout() const
{
    return {{QStringLiteral("Ean Ini"), edtEanIni},   {QStringLiteral("Ean Fim"), edtEanFim},
            {QStringLiteral("Qtd.Ini"), edtQtdIni},   {QStringLiteral("Qtd.Fim"), edtQtdFim},
            {QStringLiteral("Frac.Ini"), edtFraIni},  {QStringLiteral("Frac.Fim"), edtFraFim},
            {QStringLiteral("Formato da Data"), cmbFormatoData},
            {QStringLiteral("Data Ini"), edtDataIni}, {QStringLiteral("Data Fim"), edtDataFim},
            {QStringLiteral("Col. Ini"), edtColIni},  {QStringLiteral("Col. Fim"), edtColFim}};
}

LayoutFixo CamposLayoutFixo::layoutDosCampos() const
{
    return {digitos(edtEanIni),  digitos(edtEanFim),  digitos(edtQtdIni),
            digitos(edtQtdFim),  digitos(edtFraIni),  digitos(edtFraFim),
            cmbFormatoData->currentIndex() + 1, digitos(edtDataIni), digitos(edtDataFim),
            digitos(edtColIni),  digitos(edtColFim)};
}

void CamposLayoutFixo::mostraLayout(const LayoutFixo &l)
{
    const int v[] = {l.iniEan, l.fimEan, l.iniQtd, l.fimQtd, l.iniFra, l.fimFra, l.iniData, l.fimData, l.iniCol, l.fimCol};
    const QList<QLineEdit *> p = posicoes();
    for (int i = 0; i < p.size(); ++i)
        p[i]->setText(QString::number(v[i]));
    cmbFormatoData->setCurrentIndex(qBound(1, l.formato, 7) - 1);
}

CamposLayoutDelimitado::CamposLayoutDelimitado(QWidget *dono)
    : edtPosEan(posicao(dono, "edtPosEan")), edtPosQtd(posicao(dono, "edtPosQtd")),
      cmbDelimitador(escolha(dono, "cmbDelimitador", delimitadores(), 1)),
      cmbVirgPonto(escolha(dono, "cmbVirgPonto", separadoresDecimais(), 0))
{
}

QList<QPair<QString, QWidget *>> CamposLayoutDelimitado::camposLayout() const
{
    return {{QStringLiteral("Ean Pos"), edtPosEan},
            {QStringLiteral("Qtd.Pos"), edtPosQtd},
            {QStringLiteral("Delimitador"), cmbDelimitador},
            {QStringLiteral("Separador Decimal"), cmbVirgPonto}};
}

LayoutDelimitado CamposLayoutDelimitado::layoutDosCampos() const
{
    return {digitos(edtPosEan), digitos(edtPosQtd), cmbDelimitador->currentIndex(), cmbVirgPonto->currentIndex()};
}

void CamposLayoutDelimitado::mostraLayout(const LayoutDelimitado &l)
{
    edtPosEan->setText(QString::number(l.posEan));
    edtPosQtd->setText(QString::number(l.posQtd));
    cmbDelimitador->setCurrentIndex(qBound(0, l.delimitador, 3));
    cmbVirgPonto->setCurrentIndex(qBound(0, l.virgPonto, 1));
}
