using System;
using System.Collections.Generic;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// Reads the binding's registration attributes from metadata, without loading the assembly.
	static class ManagedAttributes {
		const string NativeClassAttribute = "Kestavo.Bridging.NativeClassAttribute";
		const string NativeProtocolAttribute = "Kestavo.Bridging.NativeProtocolAttribute";
		const string NativeSelectorAttribute = "Kestavo.Bridging.NativeSelectorAttribute";

		public static string RegisteredName (TypeDefinition type)
		{
			var attribute = Find (type, NativeClassAttribute);
			if (attribute == null || attribute.ConstructorArguments.Count == 0)
				return null;
			return attribute.ConstructorArguments [0].Value as string;
		}

		// The wrapper type of a protocol interface, or null when the type is not one.
		public static TypeReference ProtocolWrapperType (TypeDefinition type)
		{
			if (!type.IsInterface)
				return null;
			var attribute = Find (type, NativeProtocolAttribute);
			if (attribute == null)
				return null;
			foreach (var property in attribute.Properties)
				if (property.Name == "WrapperType")
					return property.Argument.Value as TypeReference;
			return null;
		}

		// Every selector a type declares itself, with the method that answers it.
		public static IEnumerable<KeyValuePair<string, MethodDefinition>> Exports (TypeDefinition type)
		{
			foreach (var method in type.Methods) {
				string selector = Selector (method);
				if (selector != null)
					yield return new KeyValuePair<string, MethodDefinition> (selector, method);
			}
			foreach (var property in type.Properties) {
				string selector = Selector (property);
				if (selector == null)
					continue;
				if (property.GetMethod != null)
					yield return new KeyValuePair<string, MethodDefinition> (selector, property.GetMethod);
				if (property.SetMethod != null)
					yield return new KeyValuePair<string, MethodDefinition> (SetterSelector (selector), property.SetMethod);
			}
		}

		// The method of this type that answers the selector: exported, else named by the convention.
		public static MethodDefinition FindExport (TypeDefinition type, string selector)
		{
			var matches = Exports (type).Where (e => e.Key == selector).Select (e => e.Value).ToList ();
			if (matches.Count == 0)
				matches = type.Methods.Where (m => !m.IsStatic && Selector (m) == null
					&& m.Name == SelectorConvention.HandlerName (selector)
					&& m.Parameters.Count == SelectorConvention.ArgumentCount (selector)).ToList ();
			if (matches.Count > 1)
				throw new LayoutException (string.Format ("{0} answers '{1}' with more than one method", type.FullName, selector));
			return matches.FirstOrDefault ();
		}

		public static string SetterSelector (string propertySelector)
		{
			return "set" + char.ToUpperInvariant (propertySelector [0]) + propertySelector.Substring (1) + ":";
		}

		static string Selector (ICustomAttributeProvider member)
		{
			var attribute = Find (member, NativeSelectorAttribute);
			if (attribute == null || attribute.ConstructorArguments.Count == 0)
				return null;
			return attribute.ConstructorArguments [0].Value as string;
		}

		static CustomAttribute Find (ICustomAttributeProvider provider, string fullName)
		{
			if (!provider.HasCustomAttributes)
				return null;
			return provider.CustomAttributes.FirstOrDefault (a => a.AttributeType.FullName == fullName);
		}
	}
}
