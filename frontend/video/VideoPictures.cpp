/*
 * Gives each video player a decoder and a streaming texture, and files the textures by where they
 * are drawn. Update is the one pass per frame: it empties the lookup tables, brings each eligible
 * player's decoder to its time, uploads the picture if it changed, enters the texture in one
 * table, and drops the entries no player claimed. ForImage, ForTexture and fullView only read what
 * the last Update left, and their textures may be destroyed by the next one.
 */
#include "frontend/video/VideoPictures.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "frontend/video/VideoDecoder.h"

namespace lumora::frontend {

VideoPictures::VideoPictures(SDL_Renderer* renderer, std::vector<std::string> folders)
    : renderer_(renderer), folders_(std::move(folders)) {}

VideoPictures::~VideoPictures() {
    // SDL destroys a renderer's textures along with it, so this object has to go before the
    // renderer does.
    for (auto& playing : playing_) {
        Release(*playing);
    }
}

// Keeps the player and the file name, so Update can go on using the entry for another clip.
void VideoPictures::Release(Playing& playing) {
    if (playing.texture != nullptr) {
        SDL_DestroyTexture(playing.texture);
        playing.texture = nullptr;
    }
    playing.decoder.reset();
    playing.shown = false;
}

// An absolute path is returned unchecked, and a file missing there shows up when the decoder opens
// it. For a relative one the first folder that has it wins; empty means none does.
std::string VideoPictures::Resolve(const std::string& file) const {
    if (file.starts_with('/')) {
        return file;
    }
    std::error_code error;
    for (const std::string& folder : folders_) {
        // An empty folder name would turn the relative file into a path from the root.
        if (folder.empty()) {
            continue;
        }
        const std::string path = folder + "/" + file;
        // The error_code form does not throw: a folder that cannot be read counts as not having
        // the file.
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return {};
}

VideoPictures::Playing* VideoPictures::Find(engine::VideoPlayer& player) {
    for (auto& playing : playing_) {
        if (playing->player.Get() == &player) {
            return playing.get();
        }
    }
    // Entries are held by pointer, so a Playing stays where it is when the list grows.
    auto added = std::make_unique<Playing>();
    added->player = &player;
    playing_.push_back(std::move(added));
    return playing_.back().get();
}

void VideoPictures::Update() {
    images_.clear();
    textures_.clear();
    fullView_.clear();
    for (auto& playing : playing_) {
        playing->seen = false;
    }
    for (engine::VideoPlayer* player : engine::FindObjectsOfType<engine::VideoPlayer>()) {
        if (!player->IsActiveAndEnabled() || !player->isPrepared() || player->clip == nullptr ||
            player->clip->file.empty()) {
            continue;
        }
        Playing& playing = *Find(*player);
        playing.seen = true;
        if (playing.file != player->clip->file) {
            // The old decoder reads the wrong file and the old texture has that clip's size, so
            // both go.
            Release(playing);
            playing.file = player->clip->file;
        }
        if (!playing.decoder) {
            // A file that failed once is not tried again for any player, which also keeps the
            // warning to one.
            if (broken_.contains(playing.file)) {
                continue;
            }
            const std::string path = Resolve(playing.file);
            std::string error = path.empty() ? playing.file + ": no such file" : std::string();
            if (!path.empty()) {
                playing.decoder = VideoDecoder::Open(path, error);
            }
            if (!playing.decoder) {
                broken_.insert(playing.file);
                engine::Debug::LogWarning("<color=orange>[Player]</color> the video " + playing.file +
                                          " cannot be shown: " + error);
                continue;
            }
            playing.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  playing.decoder->width(), playing.decoder->height());
        }
        // A clip that has reached its end keeps its last picture; one not started yet shows its first.
        const bool running = player->isPlaying() || player->isPaused();
        // Once its picture is out, a player that is not running no longer reaches ShowAt: asking
        // for time 0 would rewind an ended clip to its first picture.
        if ((running || !playing.shown) && playing.decoder->ShowAt(running ? player->time : 0)) {
            if (playing.texture != nullptr && !playing.decoder->pixels().empty()) {
                SDL_UpdateTexture(playing.texture, nullptr, playing.decoder->pixels().data(),
                                  playing.decoder->width() * 4);
                playing.shown = true;
            }
        }
        if (!playing.shown) {
            continue;
        }
        if (player->targetTexture != nullptr) {
            // When two players share a target texture, the later one in this loop is shown.
            textures_[player->targetTexture] = playing.texture;
            continue;
        }
        engine::Image* image = player->entity().GetComponent<engine::Image>();
        if (image == nullptr) {
            image = player->entity().GetComponentInChildren<engine::Image>();
        }
        if (image != nullptr) {
            images_[image] = playing.texture;
        } else {
            fullView_.push_back(playing.texture);
        }
    }
    // Players that are gone, stopped or hidden give their decoder back.
    std::erase_if(playing_, [this](const std::unique_ptr<Playing>& playing) {
        if (playing->seen) {
            return false;
        }
        // An entry not seen was never entered in this frame's tables, so none of them holds the
        // texture destroyed here.
        Release(*playing);
        return true;
    });
}

SDL_Texture* VideoPictures::ForImage(const engine::Image* image) const {
    const auto found = images_.find(image);
    return found != images_.end() ? found->second : nullptr;
}

SDL_Texture* VideoPictures::ForTexture(const engine::Texture* texture) const {
    const auto found = textures_.find(texture);
    return found != textures_.end() ? found->second : nullptr;
}

}  // namespace lumora::frontend
