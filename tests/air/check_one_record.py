#!/usr/bin/env python3
"""Checks a ONE Record JSON-LD document against the ONE Record ontology.

Usage: check_one_record.py ONTOLOGY_DIR DOCUMENT.jsonld

Every class the document uses must be a class of the ontology, every
property one of its properties, used on a subject of its domain (the domain
the ontology names, or a class that restricts the property), with an object
of its range: for a datatype property a literal of that datatype, for an
object property a node of that class or an individual of that code list.
Exit 0 when all of it holds; otherwise each offence on standard error and
exit 1. The names of the classes and properties used go to standard output.
"""

import re
import sys

from rdflib import BNode, Graph, Literal, Namespace, URIRef
from rdflib.collection import Collection
from rdflib.namespace import OWL, RDF, RDFS, XSD

CARGO = Namespace("https://onerecord.iata.org/ns/cargo#")


def load_ontology(folder):
    ontology = Graph()
    for name in ("IATA-1R-DM-Ontology.ttl", "IATA-1R-CL-Ontology.ttl"):
        ontology.parse(f"{folder}/{name}", format="turtle")
    return ontology


def superclasses(ontology, cls):
    seen, todo = set(), [cls]
    while todo:
        c = todo.pop()
        if c in seen:
            continue
        seen.add(c)
        for parent in ontology.objects(c, RDFS.subClassOf):
            if isinstance(parent, URIRef):
                todo.append(parent)
    return seen


def restrictions(ontology, cls):
    """The allValuesFrom restrictions of the class and its superclasses: property -> class or datatype."""
    found = {}
    for c in superclasses(ontology, cls):
        for r in ontology.objects(c, RDFS.subClassOf):
            if isinstance(r, BNode) and (r, RDF.type, OWL.Restriction) in ontology:
                prop = ontology.value(r, OWL.onProperty)
                values = ontology.value(r, OWL.allValuesFrom)
                if prop is not None and values is not None:
                    found.setdefault(prop, values)
    return found


def datatype_restriction(ontology, datatype):
    """A named datatype as it is, or a restricted one (owl:onDatatype) as its base and its patterns."""
    if not isinstance(datatype, BNode):
        return datatype, []
    base = ontology.value(datatype, OWL.onDatatype)
    patterns = []
    facets = ontology.value(datatype, OWL.withRestrictions)
    if facets is not None:
        for facet in Collection(ontology, facets):
            pattern = ontology.value(facet, XSD.pattern)
            if pattern is not None:
                patterns.append(str(pattern))
    return base, patterns


def declared_domain(ontology, prop):
    """The domain the ontology gives: rdfs:domain, or its comment "Domain :X"."""
    domain = ontology.value(prop, RDFS.domain)
    if domain is not None:
        return domain
    for comment in ontology.objects(prop, URIRef(str(OWL) + "comment")):
        text = str(comment)
        if text.startswith("Domain "):
            name = text[len("Domain "):].strip()
            if name == "owl:Thing":
                return OWL.Thing
            if name.startswith(":"):
                return CARGO[name[1:]]
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    ontology = load_ontology(sys.argv[1])
    document = Graph()
    document.parse(sys.argv[2], format="json-ld")

    classes = set(ontology.subjects(RDF.type, OWL.Class))
    object_properties = set(ontology.subjects(RDF.type, OWL.ObjectProperty))
    datatype_properties = set(ontology.subjects(RDF.type, OWL.DatatypeProperty))
    offences = []

    def types_of(node):
        return set(document.objects(node, RDF.type))

    def closed_types(node):
        all_types = set()
        for t in types_of(node):
            all_types |= superclasses(ontology, t)
        return all_types

    used_classes, used_properties = set(), set()
    for node, cls in document.subject_objects(RDF.type):
        used_classes.add(cls)
        if cls not in classes:
            offences.append(f"{cls} is no class of the ontology")

    def is_instance(obj, cls):
        if cls == OWL.Thing:
            return True
        if isinstance(obj, Literal):
            return False
        if cls in closed_types(obj):
            return True
        # An individual of a code list.
        return (obj, RDF.type, cls) in ontology

    for subject, prop, obj in document:
        if prop == RDF.type:
            continue
        used_properties.add(prop)
        where = f"{prop} on {subject}"
        if not types_of(subject):
            offences.append(f"{where}: the subject has no class")
            continue
        subject_types = closed_types(subject)
        restricted = {}
        for t in types_of(subject):
            restricted.update(restrictions(ontology, t))
        if prop not in object_properties and prop not in datatype_properties:
            offences.append(f"{prop} is no property of the ontology")
            continue
        domain = declared_domain(ontology, prop)
        if prop not in restricted and domain is not None and domain != OWL.Thing and domain not in subject_types:
            offences.append(f"{where}: the property's domain is {domain}, the subject is a "
                            f"{', '.join(sorted(str(t) for t in types_of(subject)))}")
        ranges = [r for r in (ontology.value(prop, RDFS.range), restricted.get(prop)) if r is not None]
        if prop in datatype_properties:
            if not isinstance(obj, Literal):
                offences.append(f"{where}: a datatype property with a node as its value")
                continue
            datatype = obj.datatype or XSD.string
            for expected in ranges:
                base, patterns = datatype_restriction(ontology, expected)
                if datatype != base:
                    offences.append(f"{where}: the value {obj!r} is a {datatype}, the range is {base}")
                for pattern in patterns:
                    if not re.fullmatch(pattern, str(obj)):
                        offences.append(f"{where}: the value {obj!r} does not match the range's pattern {pattern}")
        else:
            if isinstance(obj, Literal):
                offences.append(f"{where}: an object property with the literal {obj!r}")
                continue
            for expected in ranges:
                if not is_instance(obj, expected):
                    offences.append(f"{where}: the value {obj} is not a {expected}")

    for name in sorted(str(c) for c in used_classes):
        print("class", name)
    for name in sorted(str(p) for p in used_properties):
        print("property", name)
    for offence in offences:
        print(offence, file=sys.stderr)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
