#include "catalog/inclusao/CamposProduto.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "registries/janelas/Consulta.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>

namespace inclusao::campos
{
QComboBox *lista(QWidget *dono, const char *nome, const QStringList &itens, int inicial)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(inicial);
    return c;
}

QLineEdit *campo(QWidget *dono, const char *nome, int tamanho, bool digitavel)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        TFormBase::setMaxLength(e, tamanho);
    if (!digitavel)
        e->setReadOnly(true);
    return e;
}

QCheckBox *caixa(QWidget *dono, const char *nome, const char *texto, bool marcada)
{
    auto *c = new QCheckBox(QString::fromUtf8(texto), dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

QPushButton *botao(QWidget *dono, const char *nome, const char *texto)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

StringGrid *grade(QWidget *dono, const char *nome)
{
    auto *g = new StringGrid(dono);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QStringList prefixados(const QStringList &itens, bool comEspaco)
{
    QStringList out;
    for (int i = 0; i < itens.size(); ++i)
        out << QString::number(i) + (comEspaco ? u' ' : u'-') + itens[i];
    return out;
}

QList<QStringList> registros(const QString &texto)
{
    QList<QStringList> out;
    QString resto = texto;
    while (!resto.trimmed().isEmpty())
    {
        const int fim = resto.indexOf(QLatin1String(" * "));
        const QString r = fim < 0 ? resto : resto.left(fim);
        resto = fim < 0 ? QString() : resto.mid(fim + 3);
        out << r.split(QStringLiteral(" | "));
    }
    return out;
}

QString campoDe(const QStringList &r, int n)
{
    return n < r.size() ? r[n].trimmed() : QString();
}

QStringList itensDaLista(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QStringList itensUnidades(const QString &retUnidades)
{
    QStringList out;
    for (const QStringList &r : registros(retUnidades))
        out << campoDe(r, 2) + u'-' + campoDe(r, 1) + u'-' + TFuncGerais::completaZerosEsquerda(campoDe(r, 0), 7);
    return out;
}

QStringList itensPerfis(const QString &retPerfilFiscal)
{
    QStringList out;
    for (const QStringList &r : registros(retPerfilFiscal))
    {
        QString item;
        for (int i = 0; i < 9; ++i)
            item += u'|' + campoDe(r, i);
        out << item + u'|';
    }
    return out;
}

void preencheNomesMarcas(const SessaoUsuario &sessao, QComboBox *nomes, QComboBox *marcas)
{
    nomes->clear();
    nomes->addItems(sessao.nomesProduto);
    nomes->setCurrentIndex(-1);
    marcas->clear();
    marcas->addItems(sessao.marcas);
    marcas->setCurrentIndex(-1);
}

void preenchePerfis(QComboBox *lista, const QString &retPerfilFiscal)
{
    lista->clear();
    for (const QString &item : itensPerfis(retPerfilFiscal))
        lista->addItem(TFuncGerais::Le_Campo(2, item), item);
    lista->setCurrentIndex(-1);
}

QString perfilDoItem(const QComboBox *lista, int indice)
{
    return lista->itemData(indice < 0 ? lista->currentIndex() : indice).toString();
}

int indicePerfil(const QComboBox *lista, const QString &id)
{
    for (int i = 0; i < lista->count(); ++i)
        if (TFuncGerais::Le_Campo(1, perfilDoItem(lista, i)) == id)
            return i;
    return -1;
}

void trocaFracionado(const QComboBox *intFra, QWidget *confPeso, QWidget *validade)
{
    const bool fracionado = intFra->currentIndex() == 1;
    confPeso->setEnabled(fracionado);
    validade->setEnabled(fracionado);
}

void trocaSazonal(const QCheckBox *sazonal, QLineEdit *inicio, QLineEdit *fim, QWidget *depois)
{
    const bool marcado = sazonal->isChecked();
    inicio->setEnabled(marcado);
    fim->setEnabled(marcado);
    if (marcado)
    {
        inicio->setFocus();
        return;
    }
    inicio->clear();
    fim->clear();
    if (depois)
        depois->setFocus();
}

void escolheSecao(TFormBase *janela, const janelas::Meios &meios, QLineEdit *depSec, QLineEdit *descDep)
{
    const QString dep = depSec->text(), desc = descDep->text();
    const auto secao = consulta::abrePorNome<consulta::Codigo>(QStringLiteral("TfrmDepSec"), janela, meios);
    if (secao.aberta)
    {
        const consulta::Codigo c = secao.linha.value_or(consulta::Codigo{});
        depSec->setText(c.codigo);
        descDep->setText(c.descricao);
    }
    if (depSec->text().size() <= 4)
    {
        depSec->clear();
        return;
    }
    if (TFormBase::So_Numeros(depSec->text()).mid(2, 3) == u"000")
    {
        janela->Mensagem(QStringLiteral("Mercadorias não pode ser Classificados diretamente no Departamento"));
        depSec->setText(dep);
        descDep->setText(desc);
    }
}

bool leImagem(const QString &arquivo, qint64 limite, QLabel *caixa1, QLabel *caixa2, QByteArray &bytes, QString &nome,
              bool &grande)
{
    grande = false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // One byte past the limit is enough to refuse a bigger file without reading it whole.
    const QByteArray dados = f.read(limite + 1);
    if (dados.size() >= limite)
    {
        grande = true;
        return false;
    }
    QPixmap figura;
    figura.loadFromData(dados);
    caixa1->setPixmap(figura);
    caixa2->setPixmap(figura);
    bytes = dados;
    nome = arquivo.mid(qMax(arquivo.lastIndexOf(u'\\'), arquivo.lastIndexOf(u'/')) + 1);
    return true;
}
void Data2(TFormBase *janela, QLineEdit *e, bool vaziaInvalida)
{
    const QString texto = e->text().trimmed();
    const auto invalida = [janela, e] {
        janela->Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        e->clear();
    };
    if (texto.isEmpty() && !vaziaInvalida)
        return e->clear();
    if (texto.size() <= 5)
        return invalida();
    QString d = TFormBase::So_Numeros(texto);
    TFormBase::setColour(e, QColor(174, 222, 240));
    if (d.size() == 6)
        d.insert(4, QStringLiteral("20"));
    const auto data = br::parseDate(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4));
    if (!data)
        return invalida();
    e->setText(br::formatDate(*data));
}
} // namespace inclusao::campos
