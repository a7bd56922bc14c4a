// Reads rendered marker cards (binary PGM files) and prints the tag36h11 ids libapriltag finds on
// each, one line per file: "<file> <id> ...". Used to check the printable cards after a change:
//
//   cc -O2 content/tools/check_marker_cards.c -lapriltag -lapriltag-utils -lm -o build/check_marker_cards
//   for f in content/art/markers/*.svg; do rsvg-convert -w 630 -b white "$f" | \
//       ffmpeg -loglevel error -i - -pix_fmt gray -f image2 -c:v pgm "/tmp/$(basename "$f" .svg).pgm"; done
//   build/check_marker_cards /tmp/Marker*.pgm

#include <apriltag/apriltag.h>
#include <apriltag/common/image_u8.h>
#include <apriltag/tag36h11.h>
#include <stdio.h>

int main(int argc, char** argv) {
    apriltag_family_t* family = tag36h11_create();
    apriltag_detector_t* detector = apriltag_detector_create();
    apriltag_detector_add_family(detector, family);
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        image_u8_t* image = image_u8_create_from_pnm(argv[i]);
        if (image == NULL) {
            fprintf(stderr, "%s: unreadable\n", argv[i]);
            ++failures;
            continue;
        }
        zarray_t* detections = apriltag_detector_detect(detector, image);
        printf("%s", argv[i]);
        for (int d = 0; d < zarray_size(detections); ++d) {
            apriltag_detection_t* detection;
            zarray_get(detections, d, &detection);
            printf(" %d", detection->id);
        }
        printf("\n");
        failures += zarray_size(detections) == 0;
        apriltag_detections_destroy(detections);
        image_u8_destroy(image);
    }
    apriltag_detector_destroy(detector);
    tag36h11_destroy(family);
    return failures == 0 ? 0 : 1;
}
