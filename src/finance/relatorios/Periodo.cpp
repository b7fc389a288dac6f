#include "finance/relatorios/Periodo.h"

#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Relatorio.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace finrel
{
QGridLayout *lojaEPeriodo(QWidget *janela, const QString &rotuloLoja, const QString &titulo,
                          const janelas::BaseRelatorio &base)
{
    for (QLineEdit *e : {base.edt_Inicial, base.edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    int linha = 0;
    g->addWidget(janelas::rotulo(rotuloLoja, janela), linha++, 0, 1, 3);
    g->addWidget(base.cmbLojas, linha++, 0, 1, 3);
    if (!titulo.isEmpty())
    {
        auto *t = new QLabel(titulo, janela);
        t->setStyleSheet(QStringLiteral("font-weight: bold;"));
        g->addWidget(t, linha++, 0, 1, 3);
    }
    g->addWidget(base.lblInicio, linha, 0);
    g->addWidget(base.lblFinal, linha++, 1);
    g->addWidget(base.edt_Inicial, linha, 0);
    g->addWidget(base.edt_Final, linha, 1);
    g->setColumnStretch(2, 1);
    return g;
}

void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao)
{
    const QStringList &lojasRede = sessao.lojasRede;
    lista->clear();
    for (qsizetype i = 1; i < lojasRede.size(); ++i)
        lista->addItem(lojasRede[i]);
    lista->setCurrentIndex(lista->count() == 1 ? 0 : -1);
}

QLabel *aguarde(const QString &texto, QWidget *janela)
{
    auto *l = new QLabel(texto, janela);
    l->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    l->hide();
    return l;
}

std::optional<std::pair<QString, QString>> periodo(TFormBase *janela, QLineEdit *inicial, QLineEdit *final,
                                                   const QString &titulo)
{
    QString inv[2];
    QLineEdit *campos[2] = {inicial, final};
    for (int i = 0; i < 2; ++i)
    {
        const std::optional<QDate> d = leDataCampo(campos[i]->text());
        if (!d || !d->isValid())
        {
            janela->Mensagem(QStringLiteral("Data Inválida"), titulo);
            campos[i]->setFocus();
            return std::nullopt;
        }
        campos[i]->setText(br::formatDate(*d));
        inv[i] = TFuncGerais::Dat_Car(*d);
    }
    return std::pair{inv[0], inv[1]};
}

void reabre(db::DbQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &binds)
{
    q.Close();
    q.setSql(sql);
    for (const auto &[nome, valor] : binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
}
} // namespace finrel
