// AppKit protocols with the classes that wrap a native object adopting them.
using System;

using Kestavo.Bridging;
using Foundation;

namespace AppKit {
	[NativeProtocol (Name = "NSApplicationDelegate", WrapperType = typeof (NSApplicationDelegateWrapper))]
	public interface INSApplicationDelegate {
	}

	sealed class NSApplicationDelegateWrapper : NSObject, INSApplicationDelegate {
		public NSApplicationDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSWindowDelegate", WrapperType = typeof (NSWindowDelegateWrapper))]
	public interface INSWindowDelegate {
	}

	sealed class NSWindowDelegateWrapper : NSObject, INSWindowDelegate {
		public NSWindowDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSMenuDelegate", WrapperType = typeof (NSMenuDelegateWrapper))]
	public interface INSMenuDelegate {
	}

	sealed class NSMenuDelegateWrapper : NSObject, INSMenuDelegate {
		public NSMenuDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSTouchBarDelegate", WrapperType = typeof (NSTouchBarDelegateWrapper))]
	public interface INSTouchBarDelegate {
	}

	sealed class NSTouchBarDelegateWrapper : NSObject, INSTouchBarDelegate {
		public NSTouchBarDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSTouchBarProvider", WrapperType = typeof (NSTouchBarProviderWrapper))]
	public interface INSTouchBarProvider {
	}

	sealed class NSTouchBarProviderWrapper : NSObject, INSTouchBarProvider {
		public NSTouchBarProviderWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSGestureRecognizerDelegate", WrapperType = typeof (NSGestureRecognizerDelegateWrapper))]
	public interface INSGestureRecognizerDelegate {
	}

	sealed class NSGestureRecognizerDelegateWrapper : NSObject, INSGestureRecognizerDelegate {
		public NSGestureRecognizerDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSDraggingSource", WrapperType = typeof (NSDraggingSourceWrapper))]
	public interface INSDraggingSource {
	}

	sealed class NSDraggingSourceWrapper : NSObject, INSDraggingSource {
		public NSDraggingSourceWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSDraggingDestination", WrapperType = typeof (NSDraggingDestinationWrapper))]
	public interface INSDraggingDestination {
	}

	sealed class NSDraggingDestinationWrapper : NSObject, INSDraggingDestination {
		public NSDraggingDestinationWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSPasteboardWriting", WrapperType = typeof (NSPasteboardWritingWrapper))]
	public interface INSPasteboardWriting {
	}

	sealed class NSPasteboardWritingWrapper : NSObject, INSPasteboardWriting {
		public NSPasteboardWritingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSPasteboardReading", WrapperType = typeof (NSPasteboardReadingWrapper))]
	public interface INSPasteboardReading {
	}

	sealed class NSPasteboardReadingWrapper : NSObject, INSPasteboardReading {
		public NSPasteboardReadingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSAccessibilityElement", WrapperType = typeof (NSAccessibilityElementProtocolWrapper))]
	public interface INSAccessibilityElementProtocol {
	}

	sealed class NSAccessibilityElementProtocolWrapper : NSObject, INSAccessibilityElementProtocol {
		public NSAccessibilityElementProtocolWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSAppearanceCustomization", WrapperType = typeof (NSAppearanceCustomizationWrapper))]
	public interface INSAppearanceCustomization {
	}

	sealed class NSAppearanceCustomizationWrapper : NSObject, INSAppearanceCustomization {
		public NSAppearanceCustomizationWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSSeguePerforming", WrapperType = typeof (NSSeguePerformingWrapper))]
	public interface INSSeguePerforming {
	}

	sealed class NSSeguePerformingWrapper : NSObject, INSSeguePerforming {
		public NSSeguePerformingWrapper (IntPtr handle) : base (handle)
		{
		}
	}
}
