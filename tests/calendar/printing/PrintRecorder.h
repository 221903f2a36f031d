#pragma once
// A paint device that keeps what is drawn on it instead of drawing it: every text with its page,
// position (in the painter's logical units) and font, every line, and how often it was opened.
// Pages are counted through the page loop's new-page callback.

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

class CPrintRecorder : public QPaintDevice {
public:
    struct Text {
        int page;
        QPointF baseline;  // start of the text's baseline
        QString text;
        QFont font;
    };
    struct Line {
        int page;
        QLineF line;
    };

    // A device of width x height pixels at 600 dots per inch.
    CPrintRecorder(int width, int height) : m_width(width), m_height(height), m_engine(this) {}
    ~CPrintRecorder() override = default;

    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&m_engine); }

    // What the page loop calls to start every page after the first.
    std::function<bool()> NewPage() {
        return [this] {
            ++page;
            return true;
        };
    }

    std::vector<Text> TextsOnPage(int p) const {
        std::vector<Text> out;
        for (const Text& t : texts) {
            if (t.page == p) out.push_back(t);
        }
        return out;
    }
    bool HasText(int p, const QString& text) const {
        for (const Text& t : texts) {
            if (t.page == p && t.text == text) return true;
        }
        return false;
    }

    int opened = 0;
    int page = 1;
    std::vector<Text> texts;
    std::vector<Line> lines;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return m_width;
            case PdmHeight:
                return m_height;
            case PdmWidthMM:
                return m_width * 254 / 6000;
            case PdmHeightMM:
                return m_height * 254 / 6000;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 600;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(CPrintRecorder* device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override {
            ++m_device->opened;
            return true;
        }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & QPaintEngine::DirtyFont) m_font = changed.font();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            m_device->texts.push_back({m_device->page, p, item.text(), m_font});
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) m_device->lines.push_back({m_device->page, lines[i]});
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i) m_device->lines.push_back({m_device->page, QLineF(lines[i])});
        }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        CPrintRecorder* m_device;
        QFont m_font;
    };

    int m_width;
    int m_height;
    Engine m_engine;
};
