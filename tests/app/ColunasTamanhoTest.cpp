// Every text field a window saves holds no more than its column: the live schema's lengths against the limits of
// the fields the windows tag with their table.column (TFormBase::setSavedColumn).

#include "MenuTestBase.h"
#include "app/Startup.h"
#include "core/janelas/FormPadrao.h"
#include "invoicing/issuing/frm_InfObs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <functional>
#include <iostream>

namespace
{
// table.column -> its length; 0 for a column without one (text, numbers)
using Colunas = QHash<QString, int>;

// What is wrong with a field, empty when it fits (or is no saved field).
QString confereCampo(const QWidget *campo, const Colunas &colunas)
{
    const QString coluna = TFormBase::savedColumn(campo);
    if (coluna.isEmpty())
        return {};
    const QString nome = campo->objectName() + u' ' + coluna;
    const int limite = TFormBase::savedMaxLength(campo);
    if (!colunas.contains(coluna))
        return nome + QStringLiteral(": no such column");
    if (limite <= 0)
        return nome + QStringLiteral(": no limit");
    if (colunas[coluna] > 0 && limite > colunas[coluna])
        return nome + QStringLiteral(": limit %1, column %2").arg(limite).arg(colunas[coluna]);
    return {};
}

class ColunasTamanho : public TodasJanelas
{
protected:
    Colunas colunas()
    {
        Colunas c;
        const QString todas = scalar(QStringLiteral(
            "SELECT string_agg(table_name || '.' || column_name || '=' || coalesce(character_maximum_length, 0), ';') "
            "FROM information_schema.columns WHERE table_schema = 'public'"));
        for (const QString &par : todas.split(u';'))
        {
            const qsizetype igual = par.lastIndexOf(u'=');
            c.insert(par.left(igual), par.mid(igual + 1).toInt());
        }
        return c;
    }

    // Every window the program registers, and the dialogs they open themselves, made as the program makes them.
    void emCadaJanela(const std::function<void(QWidget *, const QString &)> &confere)
    {
        const QStringList classes = forms::registeredClasses();
        ASSERT_GT(classes.size(), 60);
        for (const QString &classe : classes)
        {
            if (classe == u"TFormMenuPrincipal")
                continue;
            QPointer<QWidget> w;
            try
            {
                w = forms::findClass(classe)->create(menu.get(), meios());
                if (w)
                    confere(w, classe);
            }
            catch (const ui::UnexpectedDialog &e)
            {
                ADD_FAILURE() << classe.toStdString() << ": " << e.what();
            }
            if (w)
                w->hide();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            delete w.data();
            // a window's start may read the configuration file again: back to the test's database
            useServer(dm, database->params());
        }
        for (QWidget *w : std::initializer_list<QWidget *>{new TfrmInfObs(menu.get(), meios())})
        {
            confere(w, QString::fromLatin1(w->metaObject()->className()));
            delete w;
        }
    }
};

TEST_F(ColunasTamanho, AFieldWithoutLimitLongerThanItsColumnOrOfNoColumnIsFound)
{
    const Colunas c = colunas();
    ASSERT_EQ(c.value(QStringLiteral("fornecclientes.endereco")), 45);
    QWidget dono;
    const struct
    {
        const char *coluna;
        int limite;
        const char *falha;
    } casos[] = {{"fornecclientes.endereco", 45, ""},
                 {"fornecclientes.endereco", 46, "e fornecclientes.endereco: limit 46, column 45"},
                 {"fornecclientes.endereco", 0, "e fornecclientes.endereco: no limit"},
                 {"fornecclientes.rua", 10, "e fornecclientes.rua: no such column"},
                 {"nfe_lojas.obs", 300, ""}};
    for (const auto &k : casos)
    {
        auto *e = new QLineEdit(&dono);
        e->setObjectName(QStringLiteral("e"));
        TFormBase::setSavedColumn(e, k.coluna, k.limite);
        EXPECT_EQ(confereCampo(e, c), QString::fromUtf8(k.falha)) << k.coluna << ' ' << k.limite;
    }
    auto *m = new QPlainTextEdit(&dono);
    m->setObjectName(QStringLiteral("m"));
    TFormBase::setSavedColumn(m, "ecommerce.desc_det", 221);
    EXPECT_EQ(confereCampo(m, c), QStringLiteral("m ecommerce.desc_det: limit 221, column 220"));
}

TEST_F(ColunasTamanho, EverySavedFieldOfEveryWindowFitsItsColumn)
{
    const Colunas c = colunas();
    QStringList falhas;
    QStringList semLegenda;
    QMap<QString, int> porJanela;
    const auto confere = [&](QWidget *w, const QString &classe)
    {
        for (const QWidget *campo : w->findChildren<QWidget *>())
        {
            if (TFormBase::savedColumn(campo).isEmpty())
                continue;
            ++porJanela[classe];
            if (const QString f = confereCampo(campo, c); !f.isEmpty())
                falhas << classe + QStringLiteral(" ") + f;
            // the save's refusal names the field as the window shows it
            if (TFormBase::legendaCampo(campo).isEmpty())
                semLegenda << classe + u' ' + campo->objectName() + u' ' + TFormBase::savedColumn(campo);
        }
    };
    emCadaJanela(confere);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    EXPECT_TRUE(semLegenda.isEmpty()) << "without a caption:\n" << semLegenda.join(u'\n').toStdString();
    int campos = 0;
    QStringList cobertura;
    for (auto it = porJanela.cbegin(); it != porJanela.cend(); ++it)
    {
        campos += it.value();
        cobertura << it.key() + u' ' + QString::number(it.value());
    }
    // the tagged fields stay tagged
    EXPECT_GE(porJanela.size(), 53) << cobertura.join(u'\n').toStdString();
    EXPECT_GE(campos, 201) << cobertura.join(u'\n').toStdString();
    std::cout << "saved fields checked: " << campos << " in " << porJanela.size() << " windows\n";
}

// A text set by code (a look-up, a row read for alteration) longer than a field's limit stays whole in the field:
// the limit is the typing's. Each field of each window with a limit, a line edit or a memo, tried.
TEST_F(ColunasTamanho, EveryLimitedFieldOfEveryWindowKeepsATextSetByCodeWhole)
{
    QStringList cortados;
    int campos = 0;
    QSet<QString> comLimite;
    const auto longo = [](int limite)
    {
        QString t;
        for (int i = 0; i < limite + 5; ++i)
            t += QChar(u'1' + i % 9);
        return t;
    };
    const auto confere = [&](QWidget *w, const QString &classe)
    {
        for (QWidget *campo : w->findChildren<QWidget *>())
        {
            const QString nome = classe + u' ' + campo->objectName() + u' ' + TFormBase::savedColumn(campo);
            QString ficou;
            QString posto;
            if (auto *e = qobject_cast<QLineEdit *>(campo))
            {
                const int limite = TFormBase::maxLength(e);
                if (limite <= 0 || !e->inputMask().isEmpty() || qobject_cast<QComboBox *>(e->parent()) ||
                    qobject_cast<QAbstractSpinBox *>(e->parent()))
                    continue;
                const QString antes = e->text();
                posto = longo(limite);
                const QSignalBlocker quieto(e);
                e->setText(posto);
                ficou = e->text();
                e->setText(antes);
            }
            else if (auto *m = qobject_cast<QPlainTextEdit *>(campo))
            {
                const int limite = TFormBase::savedMaxLength(m);
                if (limite <= 0)
                    continue;
                const QString antes = m->toPlainText();
                posto = longo(limite);
                const QSignalBlocker quieto(m);
                m->setPlainText(posto);
                ficou = m->toPlainText();
                m->setPlainText(antes);
            }
            else
                continue;
            ++campos;
            comLimite.insert(classe);
            if (ficou != posto)
                cortados << nome + QStringLiteral(": %1 of %2").arg(ficou.size()).arg(posto.size());
        }
    };
    emCadaJanela(confere);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.size() << " cut:\n" << cortados.join(u'\n').toStdString();
    // every window still tried, every limited field of it
    EXPECT_GE(comLimite.size(), 245);
    EXPECT_GE(campos, 2002);
    std::cout << "limited fields set by code: " << campos << " in " << comLimite.size() << " windows, "
              << cortados.size() << " cut\n";
}
} // namespace
